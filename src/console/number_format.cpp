#include "console/number_format.hpp"

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "console/portability.hpp"

namespace torvo {
namespace {

// A whole number of any size, in limbs of nine decimal digits, the least
// significant first. A float is m times a power of two, so its exact decimal
// value is m times 2^q, or m times 5^q divided by 10^q: a whole number and a
// power of ten. The largest such whole number (a subnormal times 5^149) has
// about 112 digits, so a plain schoolbook product is all this needs.
class DecimalInteger {
public:
    explicit DecimalInteger(std::uint32_t value) {
        do {
            limbs_.push_back(value % kLimbBase);
            value /= kLimbBase;
        } while (value != 0);
    }

    void multiplyByPowerOf(std::uint32_t base, int exponent) {
        // Multiply by the largest power of the base that keeps a limb times
        // the factor inside 64 bits, then by what is left.
        const int chunk = base == 2 ? 29 : 13;
        std::uint32_t chunkFactor = 1;
        for (int i = 0; i < chunk; ++i) chunkFactor *= base;
        for (; exponent >= chunk; exponent -= chunk) multiplyBy(chunkFactor);
        std::uint32_t rest = 1;
        for (int i = 0; i < exponent; ++i) rest *= base;
        multiplyBy(rest);
    }

    std::string digits() const {
        std::string text = std::to_string(limbs_.back());
        for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
            const std::string part = std::to_string(*limb);
            text.append(kLimbDigits - part.size(), '0');
            text += part;
        }
        return text;
    }

private:
    static constexpr std::uint32_t kLimbBase = 1'000'000'000;
    static constexpr std::size_t kLimbDigits = 9;

    void multiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t {limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % kLimbBase);
            carry = product / kLimbBase;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
            carry /= kLimbBase;
        }
    }

    std::vector<std::uint32_t> limbs_;
};

// The magnitude as the whole number `digits` (no zero at its end, 0 for
// zero) times ten to the power `exponent`.
struct ShortDecimal {
    std::uint32_t digits = 0;
    int exponent = 0;
};

constexpr int kSignificantDigits = 7;
constexpr std::uint32_t kTenToTheSeven = 10'000'000;

// Seven significant digits of the exact value, rounded half up: an eighth
// digit of 5 or more raises the seventh, whatever follows it. The usual
// library conversions round a tie to even instead, which is why the exact
// digits are computed here.
ShortDecimal roundToSevenDigits(std::uint32_t mantissa, int binaryExponent) {
    if (mantissa == 0) return {};
    DecimalInteger whole(mantissa);
    int exponent = 0;
    if (binaryExponent >= 0) {
        whole.multiplyByPowerOf(2, binaryExponent);
    } else {
        whole.multiplyByPowerOf(5, -binaryExponent);
        exponent = binaryExponent;
    }
    const std::string digits = whole.digits();
    const int length = static_cast<int>(digits.size());

    ShortDecimal result;
    const int kept = length < kSignificantDigits ? length : kSignificantDigits;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kept); ++i)
        result.digits = result.digits * 10 + static_cast<std::uint32_t>(digits[i] - '0');
    result.exponent = exponent + (length - kept);
    if (length > kSignificantDigits && digits[kSignificantDigits] >= '5') {
        ++result.digits;
        if (result.digits == kTenToTheSeven) {
            result.digits /= 10;
            ++result.exponent;
        }
    }
    while (result.digits % 10 == 0) {
        result.digits /= 10;
        ++result.exponent;
    }
    return result;
}

std::string layOut(ShortDecimal number) {
    const std::string digits = std::to_string(number.digits);
    const int count = static_cast<int>(digits.size());
    const int beforePoint = count + number.exponent;

    if (number.exponent >= -kSignificantDigits && beforePoint <= kSignificantDigits) {
        if (beforePoint >= count) return digits + std::string(static_cast<std::size_t>(beforePoint - count), '0');
        if (beforePoint > 0) {
            const auto split = static_cast<std::size_t>(beforePoint);
            return digits.substr(0, split) + "." + digits.substr(split);
        }
        return "." + std::string(static_cast<std::size_t>(-beforePoint), '0') + digits;
    }

    std::string text(1, digits[0]);
    if (count > 1) text += "." + digits.substr(1);
    const int decimalExponent = beforePoint - 1;
    const int magnitude = std::abs(decimalExponent);
    // Single-precision values lie between 1.4E-45 and 3.4E+38.
    assert(magnitude < 100);
    text += decimalExponent < 0 ? "E-" : "E+";
    text += static_cast<char>('0' + magnitude / 10);
    text += static_cast<char>('0' + magnitude % 10);
    return text;
}

}  // namespace

std::string formatNumber(float value) {
    const auto bits = bitCast<std::uint32_t>(value);
    const bool negative = (bits >> 31) != 0;
    const auto biasedExponent = static_cast<int>((bits >> 23) & 0xFF);
    const std::uint32_t fraction = bits & 0x7F'FFFF;

    // The game never makes an infinity or a NaN (its input refuses too large
    // a number); should one arise anyway, it gets a short text of its own.
    if (biasedExponent == 0xFF) {
        if (fraction != 0) return " NaN ";
        return negative ? "-Inf " : " Inf ";
    }

    const ShortDecimal number = biasedExponent == 0 ? roundToSevenDigits(fraction, -149)
                                                    : roundToSevenDigits(fraction | 0x80'0000, biasedExponent - 150);
    // Minus zero is not a negative value: it prints as 0 with a blank sign.
    const char sign = negative && number.digits != 0 ? '-' : ' ';
    return sign + layOut(number) + ' ';
}

}  // namespace torvo
