#include "ValueTokenizer.h"

#include "CellBuffer.h"
#include "ConversionErrors.h"
#include "Exceptions.h"

using namespace TokenBytes;

ValueTokenizer::ValueTokenizer(CellBuffer& Cells, AnsiString FileName, std::int64_t FirstLine, bool AfterCR,
                               FastReader Reader)
    : FCells(Cells), FFileName(std::move(FileName)), FReader(Reader), FNow{{}, FirstLine, 0, Where::BeforeToken, AfterCR} {}

void ValueTokenizer::Feed(const char* P, const char* Last) {
    if (FNow.At == Where::Unquoted) P = ContinueUnquoted(P, Last);
    if (FNow.At == Where::Quoted || FNow.At == Where::QuoteInQuoted) P = ContinueQuoted(P, Last);
    while (P != Last) {
        P = SkipSeparators(P, Last);
        if (P == Last) break;
        // Comes before the comma case, so that the error for an empty token shows no text of the
        // previous token and names the current line.
        StartToken();
        switch (Of(*P)) {
        case kComma:
            ThrowInvalid();  // a comma where a token should begin: an empty token
        case kQuote:
            FNow.At = Where::Quoted;
            P = ContinueQuoted(P + 1, Last);
            break;
        default:
            FNow.At = Where::Unquoted;
            P = ContinueUnquoted(P, Last);
            break;
        }
    }
}

// Blanks, line ends and separating commas, and whatever the fast reader takes
// between them; stops at the start of a token, or a comma that is one.
const char* ValueTokenizer::SkipSeparators(const char* P, const char* Last) {
    BetweenTokens At{FNow.Line, FCells.End(), FNow.AfterCR, FNow.At == Where::AfterToken};
    while (P != Last) {
        if (FReader != nullptr) {
            P = FReader(P, Last, At);
            if (P == Last) break;
        }
        if (!TakeSeparator(*P, At)) break;
        ++P;
    }
    FNow.Line = At.Line;
    FNow.AfterCR = At.AfterCR;
    FNow.At = At.AfterToken ? Where::AfterToken : Where::BeforeToken;
    // The fast reader writes its cells at Out without Append, so the end it reached must be
    // committed before EmitToken appends the next one.
    FCells.Commit(At.Out);
    return P;
}

const char* ValueTokenizer::ContinueUnquoted(const char* P, const char* Last) {
    const char* Stretch = P;
    while (P != Last && !EndsUnquoted(*P)) ++P;
    FNow.Token.Feed(Stretch, P);
    // At Last the token may still go on in the next piece, so it stays open.
    if (P != Last) EmitToken();
    return P;
}

const char* ValueTokenizer::ContinueQuoted(const char* P, const char* Last) {
    while (P != Last) {
        if (FNow.At == Where::QuoteInQuoted) {
            if (*P != '"') {  // the previous quote closed the token
                EmitToken();
                return P;
            }
            FNow.Token.Feed('"');
            FNow.At = Where::Quoted;
            ++P;
            continue;
        }
        switch (Of(*P)) {
        case kQuote:
            FNow.AfterCR = false;
            FNow.At = Where::QuoteInQuoted;
            ++P;
            continue;
        case kCR:
        case kLF:
            // A line end in quotes is the token's, as it stands in the table.
            FNow.Line += Of(*P) == kCR || !FNow.AfterCR;
            FNow.AfterCR = Of(*P) == kCR;
            FNow.Token.Feed(*P);
            ++P;
            continue;
        default:
            break;
        }
        FNow.AfterCR = false;
        const char* Stretch = P;
        while (P != Last && Of(*P) != kQuote && Of(*P) != kCR && Of(*P) != kLF) ++P;
        FNow.Token.Feed(Stretch, P);
    }
    return P;
}

void ValueTokenizer::ContinueAfter(const Continuation& Piece) {
    const std::int64_t Base = FNow.Line;
    FNow = Piece;  // a token the piece left open goes on here
    FNow.Line += Base;
    FNow.TokenLine += Base;
}

void ValueTokenizer::Finish() {
    switch (FNow.At) {
    case Where::Unquoted:
    case Where::QuoteInQuoted:
        EmitToken();
        break;
    case Where::Quoted:
        throw EConvertError(ConversionErrors::UnterminatedQuote(FFileName, FNow.TokenLine));
    case Where::BeforeToken:
    case Where::AfterToken:
        break;
    }
}

void ValueTokenizer::StartToken() {
    FNow.Token = TokenValue();
    FNow.TokenLine = FNow.Line;
    // The token's first byte parts it from a CR before it, so a LF right after an opening quote
    // counts as a new line.
    FNow.AfterCR = false;
}

void ValueTokenizer::EmitToken() {
    std::int32_t Value;
    if (!FNow.Token.Result(Value)) ThrowInvalid();
    FCells.Append(Value);
    FNow.At = Where::AfterToken;
}

void ValueTokenizer::ThrowInvalid() const {
    throw EConvertError(ConversionErrors::InvalidValue(FNow.Token.ShownText(), FFileName, FNow.TokenLine));
}
