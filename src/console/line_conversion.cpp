#include "console/line_conversion.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace torvo {
namespace {

constexpr char kBlank = ' ';
constexpr char kQuote = '"';
constexpr char kComma = ',';

bool onlyBlanks(std::string_view rest) { return rest.find_first_not_of(kBlank) == std::string_view::npos; }

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The value of c as a digit of the given base, or -1. Only ASCII letters and
// digits count: every other byte of code page 437 is no digit at all.
int digitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    return value < base ? value : -1;
}

bool isTypeSuffix(char c) { return c == '!' || c == '#' || c == '%' || c == '&'; }

NumberConversion accepted(float value) { return {NumberConversion::Outcome::Accepted, value}; }
constexpr NumberConversion kRefused {NumberConversion::Outcome::Refused, 0.0f};
constexpr NumberConversion kOverflow {NumberConversion::Outcome::Overflow, 0.0f};

// Reads the number that the whole text, its blanks already removed, has to
// be: an optional sign, a decimal or a whole number, at most one type suffix,
// and nothing after that.
class NumberReader {
public:
    explicit NumberReader(std::string_view text) : text_(text) {}

    NumberConversion read() {
        if (text_.empty()) return accepted(0.0f);
        bool negative = false;
        if (peek() == '+' || peek() == '-') negative = next() == '-';
        const NumberConversion number = peek() == '&' ? readWholeNumber() : readDecimal();
        if (number.outcome == NumberConversion::Outcome::Refused) return kRefused;
        if (isTypeSuffix(peek())) next();
        // Too large a number is told as such only when the line is a number.
        if (!atEnd()) return kRefused;
        if (number.outcome == NumberConversion::Outcome::Overflow) return kOverflow;
        // "-0" is the same zero as "0"; no caller wants a minus zero.
        if (number.value == 0.0f) return accepted(0.0f);
        return accepted(negative ? -number.value : number.value);
    }

private:
    char peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }
    char next() { return text_[position_++]; }
    bool atEnd() const { return position_ == text_.size(); }

    // Digits with at most one point, then an optional exponent, handed to
    // strtof as a whole number of significant digits and a power of ten: it
    // rounds correctly (a detour through double could round twice), and a
    // text without a decimal point does not depend on the C locale.
    NumberConversion readDecimal() {
        std::string digits;
        long long pointShift = 0;
        bool sawDigit = false;
        for (bool sawPoint = false; !atEnd();) {
            const char c = peek();
            if (isDecimalDigit(c)) {
                sawDigit = true;
                if (sawPoint) --pointShift;
                // Leading zeros add nothing; trailing ones are kept as digits.
                if (c != '0' || !digits.empty()) digits += c;
            } else if (c == '.' && !sawPoint) {
                sawPoint = true;
            } else {
                break;
            }
            next();
        }
        if (!sawDigit) return kRefused;

        long long exponent = 0;
        if (const char c = peek(); c == 'E' || c == 'e' || c == 'D' || c == 'd') {
            next();
            bool negativeExponent = false;
            if (peek() == '+' || peek() == '-') negativeExponent = next() == '-';
            if (!isDecimalDigit(peek())) return kRefused;
            // Past a million more than the digits could shift, the value is
            // infinite or zero in any case; saturating there keeps the sums
            // below from overflowing.
            const long long exponentLimit = 1'000'000 + static_cast<long long>(text_.size());
            while (isDecimalDigit(peek())) {
                exponent = exponent * 10 + (next() - '0');
                if (exponent > exponentLimit) exponent = exponentLimit;
            }
            if (negativeExponent) exponent = -exponent;
        }
        if (digits.empty()) return accepted(0.0f);

        const std::string cleaned = digits + "e" + std::to_string(exponent + pointShift);
        const float value = std::strtof(cleaned.c_str(), nullptr);
        if (std::isinf(value)) return kOverflow;
        return accepted(value);
    }

    // &H with hexadecimal digits, &O or a bare & with octal digits.
    NumberConversion readWholeNumber() {
        next();
        int base = 8;
        if (peek() == 'H' || peek() == 'h') {
            base = 16;
            next();
        } else if (peek() == 'O' || peek() == 'o') {
            next();
        }
        const int bitsPerDigit = base == 16 ? 4 : 3;
        std::vector<bool> bits;  // the most significant first, no leading zero
        if (digitValue(peek(), base) < 0) return kRefused;
        for (int digit; (digit = digitValue(peek(), base)) >= 0; next()) {
            for (int bit = bitsPerDigit - 1; bit >= 0; --bit) {
                const bool set = ((digit >> bit) & 1) != 0;
                if (set || !bits.empty()) bits.push_back(set);
            }
        }
        return roundToSingle(bits);
    }

    // The whole number given by its bits, rounded to 24 significant bits with
    // ties to even, as any other conversion to single precision rounds.
    static NumberConversion roundToSingle(const std::vector<bool>& bits) {
        constexpr std::size_t kMantissaBits = 24;
        constexpr std::size_t kLimitBits = 128;
        std::uint32_t mantissa = 0;
        const std::size_t kept = bits.size() < kMantissaBits ? bits.size() : kMantissaBits;
        for (std::size_t i = 0; i < kept; ++i) mantissa = (mantissa << 1) | (bits[i] ? 1u : 0u);
        std::size_t shift = bits.size() - kept;
        if (shift > 0) {
            const bool half = bits[kept];
            bool beyondHalf = false;
            for (std::size_t i = kept + 1; i < bits.size(); ++i) beyondHalf = beyondHalf || bits[i];
            if (half && (beyondHalf || (mantissa & 1) != 0)) {
                ++mantissa;
                if (mantissa == (1u << kMantissaBits)) {
                    mantissa >>= 1;
                    ++shift;
                }
            }
        }
        // The highest bit stands at kept + shift - 1; 2^128 is no longer finite.
        if (kept + shift > kLimitBits) return kOverflow;
        return accepted(std::ldexp(static_cast<float>(mantissa), static_cast<int>(shift)));
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

}  // namespace

std::optional<std::string> convertToText(std::string_view line) {
    const std::size_t start = line.find_first_not_of(kBlank);
    if (start == std::string_view::npos) return std::string();
    line.remove_prefix(start);

    if (line.front() == kQuote) {
        line.remove_prefix(1);
        const std::size_t close = line.find(kQuote);
        if (close == std::string_view::npos) return std::string(line);
        if (!onlyBlanks(line.substr(close + 1))) return std::nullopt;
        return std::string(line.substr(0, close));
    }

    // A comma ends an unquoted text, and nothing but blanks may follow the
    // text: so any comma outside quotes refuses the line.
    if (line.find(kComma) != std::string_view::npos) return std::nullopt;
    return std::string(line.substr(0, line.find_last_not_of(kBlank) + 1));
}

NumberConversion convertToNumber(std::string_view line) {
    std::string packed;
    for (char c : line) {
        if (c != kBlank) packed += c;
    }
    return NumberReader(packed).read();
}

}  // namespace torvo
