#include "ValueTokenizer.h"

#include "CellBuffer.h"
#include "ConversionErrors.h"
#include "Exceptions.h"
#include "IntegerScanner.h"
#include "PlainBlocks.h"
#include "SysUtils.h"

#include <array>

namespace {

enum ByteClass : std::uint8_t { kText, kBlank, kCR, kLF, kComma, kQuote };

constexpr std::array<ByteClass, 256> MakeClasses() {
    std::array<ByteClass, 256> Classes{};
    for (int Ch = 1; Ch <= 32; ++Ch) Classes[Ch] = kBlank;
    Classes['\r'] = kCR;
    Classes['\n'] = kLF;
    Classes[','] = kComma;
    Classes['"'] = kQuote;
    return Classes;
}

constexpr std::array<ByteClass, 256> kClasses = MakeClasses();

// ReadShort looks at up to 17 bytes, and then the byte after the digits.
constexpr std::ptrdiff_t kReadShortMargin = 18;


inline ByteClass ClassOf(char Ch) { return kClasses[static_cast<unsigned char>(Ch)]; }

// A byte that ends an unquoted token: a blank (line ends included) or a comma.
inline bool EndsUnquoted(char Ch) {
    const ByteClass Class = ClassOf(Ch);
    return Class != kText && Class != kQuote;
}

}  // namespace

ValueTokenizer::ValueTokenizer(CellBuffer& Cells, AnsiString FileName, std::int64_t FirstLine,
                               bool AfterCR, ConversionPath Path)
    : FCells(Cells), FFileName(std::move(FileName)), FLine(FirstLine), FAfterCR(AfterCR),
      FPath(OnThisProcessor(Path)) {}

void ValueTokenizer::Feed(const char* P, const char* Last) {
    if (FState == State::Unquoted) P = ContinueUnquoted(P, Last);
    if (FState == State::Quoted || FState == State::QuoteInQuoted) P = ContinueQuoted(P, Last);
    while (P != Last) {
        P = SkipPlain(P, Last);
        if (P == Last) break;
        // A token that SkipPlain leaves to the general rule.
        StartToken();
        switch (ClassOf(*P)) {
        case kComma:
            ThrowInvalid(FToken);  // a comma where a token should begin: an empty token
        case kQuote:
            FState = State::Quoted;
            P = ContinueQuoted(P + 1, Last);
            break;
        default:
            FState = State::Unquoted;
            P = ContinueUnquoted(P, Last);
            break;
        }
    }
}

// The hot loop: blanks, line ends, separating commas and short plain integers,
// with the state in locals, handed to the block reader wherever it can go on.
// Stops at anything else, or at a token too near the end of the piece to
// read in one go.
const char* ValueTokenizer::SkipPlain(const char* P, const char* Last) {
    std::int64_t Line = FLine;
    bool AfterCR = FAfterCR;
    State Current = FState;
    char* Out = FCells.End();
    const char* ShortEnd = FPath != ConversionPath::Plain && Last - P > kReadShortMargin
                               ? Last - kReadShortMargin
                               : P;
    const bool Blocks = FPath == ConversionPath::Blocks || FPath == ConversionPath::Avx2;
    const char* BlocksEnd = Blocks && Last - P > PlainBlocks::kReach
                                ? Last - PlainBlocks::kReach
                                : P;
    while (P != Last) {
        if (P < BlocksEnd) {
            PlainPosition At{Line, Out, AfterCR, Current == State::AfterToken};
            P = FPath == ConversionPath::Avx2 ? PlainBlocks::ConvertAvx2(P, Last, At)
                                              : PlainBlocks::Convert(P, Last, At);
            Line = At.Line;
            Out = At.Out;
            AfterCR = At.AfterCR;
            Current = At.AfterToken ? State::AfterToken : State::BeforeToken;
            if (P == Last) break;
        }
        switch (ClassOf(*P)) {
        case kText: {
            if (P >= ShortEnd) goto Stopped;
            std::int32_t Value;
            const char* End = IntegerScanner::ReadShort(P, Value);
            if (End == nullptr || !EndsUnquoted(*End)) goto Stopped;
            ScratchLayout::EncodeCell(Value, Out);
            Out += ScratchLayout::kCellSize;
            Current = State::AfterToken;
            AfterCR = false;
            P = End;
            continue;
        }
        case kBlank:
            AfterCR = false;
            break;
        case kCR:
            ++Line;
            AfterCR = true;
            break;
        case kLF:
            Line += !AfterCR;
            AfterCR = false;
            break;
        case kComma:
            if (Current != State::AfterToken) goto Stopped;
            Current = State::BeforeToken;
            AfterCR = false;
            break;
        case kQuote:
            goto Stopped;
        }
        ++P;
    }
Stopped:
    FLine = Line;
    FAfterCR = AfterCR;
    FState = Current;
    FCells.Commit(Out);
    return P;
}

const char* ValueTokenizer::ContinueUnquoted(const char* P, const char* Last) {
    const char* Run = P;
    while (P != Last && !EndsUnquoted(*P)) ++P;
    FToken.Feed(Run, P);
    if (P != Last) EmitToken();
    return P;
}

const char* ValueTokenizer::ContinueQuoted(const char* P, const char* Last) {
    while (P != Last) {
        if (FState == State::QuoteInQuoted) {
            if (*P != '"') {  // the previous quote closed the token
                EmitToken();
                return P;
            }
            FToken.Feed('"');
            FState = State::Quoted;
            ++P;
            continue;
        }
        switch (ClassOf(*P)) {
        case kQuote:
            FAfterCR = false;
            FState = State::QuoteInQuoted;
            ++P;
            continue;
        case kCR:
            ++FLine;
            FAfterCR = true;
            FToken.Feed('\n');
            ++P;
            continue;
        case kLF:
            if (!FAfterCR) {
                ++FLine;
                FToken.Feed('\n');
            }
            FAfterCR = false;
            ++P;
            continue;
        default:
            break;
        }
        FAfterCR = false;
        const char* Run = P;
        while (P != Last && ClassOf(*P) != kQuote && ClassOf(*P) != kCR && ClassOf(*P) != kLF) ++P;
        FToken.Feed(Run, P);
    }
    return P;
}

void ValueTokenizer::ContinueAfter(const ValueTokenizer& Piece) {
    FToken = Piece.FToken;  // a token the piece left open goes on here
    FTokenLine = FLine + Piece.FTokenLine;
    FLine += Piece.FLine;
    FState = Piece.FState;
    FAfterCR = Piece.FAfterCR;
}

void ValueTokenizer::Finish() {
    switch (FState) {
    case State::Unquoted:
    case State::QuoteInQuoted:
        EmitToken();
        break;
    case State::Quoted:
        throw EConvertError(ConversionErrors::UnterminatedQuote(FFileName, FTokenLine));
    case State::BeforeToken:
    case State::AfterToken:
        break;
    }
}

void ValueTokenizer::StartToken() {
    FToken = TokenValue();
    FTokenLine = FLine;
    FAfterCR = false;
}

void ValueTokenizer::EmitToken() {
    std::int32_t Value;
    if (!FToken.Finish(Value)) ThrowInvalid(FToken);
    FCells.Append(Value);
    FState = State::AfterToken;
}

void ValueTokenizer::ThrowInvalid(const TokenValue& Token) const {
    throw EConvertError(ConversionErrors::InvalidValue(Token.ShownText(), FFileName, FTokenLine));
}
