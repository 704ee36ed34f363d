#include "ListBasedOracle.h"

namespace oracle {

namespace {

// Characters that the trim removes: every code from 0 to 32.
bool IsTrimmed(char Ch) { return static_cast<unsigned char>(Ch) <= 32; }

// Characters that separate tokens: every code from 1 to 32.
bool IsSeparatorBlank(char Ch) {
    const auto Code = static_cast<unsigned char>(Ch);
    return Code >= 1 && Code <= 32;
}

std::string Trim(const std::string& Text) {
    std::size_t First = 0;
    std::size_t Last = Text.size();
    while (First < Last && IsTrimmed(Text[First])) ++First;
    while (Last > First && IsTrimmed(Text[Last - 1])) --Last;
    return Text.substr(First, Last - First);
}

struct TableLine {
    std::string Text;
    std::string End;  // CR LF, LF or CR as the table has it; none at the very end
};

// Lines end at CR LF, LF or CR; a line end at the very end starts no line.
std::vector<TableLine> SplitLines(std::string_view Table) {
    std::vector<TableLine> Lines;
    TableLine Next;
    std::size_t I = 0;
    while (I < Table.size()) {
        const char Ch = Table[I];
        ++I;
        if (Ch == '\r' || Ch == '\n') {
            Next.End = Ch;
            if (Ch == '\r' && I < Table.size() && Table[I] == '\n') Next.End += Table[I++];
            Lines.push_back(Next);
            Next = TableLine();
        } else {
            Next.Text += Ch;
        }
    }
    if (!Next.Text.empty()) Lines.push_back(Next);
    return Lines;
}

std::int64_t CountFields(const std::string& Header) {
    std::string Text = Trim(Header);
    if (Text.empty()) return 0;
    if (Text.back() != ',') Text += ',';
    std::int64_t Commas = 0;
    for (const char Ch : Text) {
        if (Ch == ',') ++Commas;
    }
    return Commas;
}

// Optional sign, one or more decimal digits, signed 32-bit range.
bool ParseInteger(const std::string& Text, std::int32_t& Value) {
    std::size_t I = 0;
    bool Negative = false;
    if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) {
        Negative = Text[I] == '-';
        ++I;
    }
    if (I == Text.size()) return false;
    const std::int64_t Largest = 2147483648;  // magnitude of the smallest value
    std::int64_t Magnitude = 0;
    for (; I < Text.size(); ++I) {
        if (Text[I] < '0' || Text[I] > '9') return false;
        if (Magnitude <= Largest) Magnitude = Magnitude * 10 + (Text[I] - '0');
    }
    if (Magnitude > (Negative ? Largest : Largest - 1)) return false;
    Value = static_cast<std::int32_t>(Negative ? -Magnitude : Magnitude);
    return true;
}

struct Token {
    std::string Text;
    std::int64_t Line = 0;
};

struct TokenList {
    std::vector<Token> Tokens;
    bool Unterminated = false;  // a quote opened and never closed after the last token
    std::int64_t UnterminatedLine = 0;
};

// A position in the body that knows its line; the body starts on line 2.
class Cursor {
public:
    explicit Cursor(const std::string& Text) : FText(Text) {}

    bool AtEnd() const { return FPos == FText.size(); }
    char Peek() const { return FText[FPos]; }
    std::int64_t Line() const { return FLine; }

    // A CR LF counts as one line end.
    char Take() {
        const char Ch = FText[FPos++];
        if (Ch == '\r' || (Ch == '\n' && !FAfterCR)) ++FLine;
        FAfterCR = Ch == '\r';
        return Ch;
    }

    void SkipBlanks() {
        while (!AtEnd() && IsSeparatorBlank(Peek())) Take();
    }

private:
    const std::string& FText;
    std::size_t FPos = 0;
    std::int64_t FLine = 2;
    bool FAfterCR = false;
};

// Splits the body into tokens: runs of characters that are neither blank nor
// ",", or quoted text with "" standing for one quote. Blanks, or a comma with
// the blanks around it, separate tokens; a comma where a token should begin
// is an empty token.
TokenList SplitTokens(const std::string& Body) {
    TokenList List;
    Cursor At(Body);
    At.SkipBlanks();
    while (!At.AtEnd()) {
        Token Next;
        Next.Line = At.Line();
        if (At.Peek() == '"') {
            At.Take();
            bool Closed = false;
            while (!At.AtEnd() && !Closed) {
                const char Ch = At.Take();
                if (Ch != '"') {
                    Next.Text += Ch;
                } else if (!At.AtEnd() && At.Peek() == '"') {
                    Next.Text += At.Take();
                } else {
                    Closed = true;
                }
            }
            if (!Closed) {
                List.Unterminated = true;
                List.UnterminatedLine = Next.Line;
                return List;
            }
        } else {
            while (!At.AtEnd() && !IsSeparatorBlank(At.Peek()) && At.Peek() != ',') {
                Next.Text += At.Take();
            }
        }
        List.Tokens.push_back(Next);
        At.SkipBlanks();
        if (!At.AtEnd() && At.Peek() == ',') {
            At.Take();
            At.SkipBlanks();
        }
    }
    return List;
}

}  // namespace

Outcome Convert(std::string_view Table) {
    Outcome Result;
    std::vector<TableLine> Lines = SplitLines(Table);
    if (Lines.empty()) return Result;

    Result.DataCount = static_cast<std::int64_t>(Lines.size()) - 1;
    Result.FieldCount = CountFields(Lines[0].Text);
    // Each line with its own end, so that a token holds the table's bytes.
    std::string Body;
    for (std::size_t I = 1; I < Lines.size(); ++I) {
        Body += Lines[I].Text + (Lines[I].End.empty() ? "\n" : Lines[I].End);
    }
    Lines.clear();

    const TokenList List = SplitTokens(Body);
    for (const Token& Each : List.Tokens) {
        const std::string Text = Trim(Each.Text);
        std::int32_t Value = 0;
        if (!ParseInteger(Text, Value)) {
            Result.Error = Failure::InvalidValue;
            Result.Token = Text;
            Result.Line = Each.Line;
            return Result;
        }
        Result.Values.push_back(Value);
    }
    if (List.Unterminated) {
        Result.Error = Failure::UnterminatedQuote;
        Result.Line = List.UnterminatedLine;
    }
    return Result;
}

}  // namespace oracle
