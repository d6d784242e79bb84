#include "hosts/terminal/key_decoder.hpp"

#include <optional>
#include <utility>

#include "console/cp437.hpp"
#include "console/utf8.hpp"

namespace torvo {

namespace {

constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kBell = 0x07;
constexpr std::uint8_t kDelete = 0x7F;
constexpr std::uint8_t kStringTerminator = 0x9C;  // ST in an 8-bit set

bool isEightBitSet(Charset charset) { return charset == Charset::Latin1 || charset == Charset::Latin9; }

Key extended(ExtendedKey key) { return Key::of(key); }

bool isFunctionKey(ExtendedKey key) { return key >= ExtendedKey::F1 && key <= ExtendedKey::F12; }

// xterm's modifier parameter is 1 plus a bit set: 1 Shift, 2 Alt, 4 Ctrl,
// 8 Meta.
Key withModifier(ExtendedKey key, int modifier) {
    const int bits = modifier > 1 ? modifier - 1 : 0;
    if (bits & (2 | 8)) return extended(ExtendedKey::Alt);
    if (bits & 4) {
        switch (key) {
        case ExtendedKey::Left: return extended(ExtendedKey::CtrlLeft);
        case ExtendedKey::Right: return extended(ExtendedKey::CtrlRight);
        case ExtendedKey::Home: return extended(ExtendedKey::CtrlHome);
        case ExtendedKey::End: return extended(ExtendedKey::CtrlEnd);
        default: return extended(ExtendedKey::Other);
        }
    }
    if ((bits & 1) && isFunctionKey(key)) return extended(ExtendedKey::Other);
    return extended(key);
}

// The numbers of a parameter string such as "1;5" or "3:1;2"; an empty
// field is 0, as the terminal leaves a default out. Sub-parameters after a
// colon are not needed for any key and are passed over.
std::vector<int> numbersOf(std::string_view parameters) {
    std::vector<int> numbers {0};
    bool inSubParameter = false;
    for (char byte : parameters) {
        if (byte == ';') {
            numbers.push_back(0);
            inSubParameter = false;
        } else if (byte == ':') {
            inSubParameter = true;
        } else if (byte >= '0' && byte <= '9' && !inSubParameter && numbers.back() < 100000) {
            numbers.back() = numbers.back() * 10 + (byte - '0');
        }
    }
    return numbers;
}

// The key of a letter that ends a CSI or SS3 sequence, where both use it.
std::optional<ExtendedKey> cursorKeyOf(std::uint8_t final) {
    switch (final) {
    case 'A': return ExtendedKey::Up;
    case 'B': return ExtendedKey::Down;
    case 'C': return ExtendedKey::Right;
    case 'D': return ExtendedKey::Left;
    case 'H': return ExtendedKey::Home;
    case 'F': return ExtendedKey::End;
    case 'P': return ExtendedKey::F1;
    case 'Q': return ExtendedKey::F2;
    case 'R': return ExtendedKey::F3;
    case 'S': return ExtendedKey::F4;
    case 'E': return ExtendedKey::Other;  // the keypad's middle key
    default: return std::nullopt;
    }
}

std::optional<ExtendedKey> tildeKeyOf(int code) {
    // clang-format off
    switch (code) {
    case 1: case 7: return ExtendedKey::Home;
    case 2: return ExtendedKey::Insert;
    case 3: return ExtendedKey::Delete;
    case 4: case 8: return ExtendedKey::End;
    case 5: return ExtendedKey::PageUp;
    case 6: return ExtendedKey::PageDown;
    case 11: return ExtendedKey::F1;
    case 12: return ExtendedKey::F2;
    case 13: return ExtendedKey::F3;
    case 14: return ExtendedKey::F4;
    case 15: return ExtendedKey::F5;
    case 17: return ExtendedKey::F6;
    case 18: return ExtendedKey::F7;
    case 19: return ExtendedKey::F8;
    case 20: return ExtendedKey::F9;
    case 21: return ExtendedKey::F10;
    case 23: return ExtendedKey::F11;
    case 24: return ExtendedKey::F12;
    default: return std::nullopt;
    }
    // clang-format on
}

bool isParameterByte(std::uint8_t byte) { return byte >= 0x30 && byte <= 0x3F; }
bool isIntermediateByte(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x2F; }
bool isFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

}  // namespace

KeyDecoder::KeyDecoder(Charset charset) : charset_(charset) {
    if (isMultibyteSet(charset)) multibyteReader_ = std::make_shared<MultibyteReader>(charset);
}

void KeyDecoder::feed(std::string_view bytes, std::vector<Key>& keys) {
    for (char byte : bytes) step(static_cast<std::uint8_t>(byte), keys);
}

bool KeyDecoder::waiting() const { return state_ != State::Ground; }

void KeyDecoder::timeout(std::vector<Key>& keys) {
    switch (state_) {
    case State::Escape:
    case State::StringEscape: keys.push_back(Key::of(Key::kEscape)); break;
    // Esc with [, O, ] or P and nothing after it was Alt with that key.
    case State::Csi:
    case State::Ss3: abandonSequence(keys); break;
    case State::StringStart:
    case State::PrivateString: keys.push_back(extended(ExtendedKey::Alt)); break;
    case State::Utf8:
    case State::Multibyte:
        if (altCharacter_) keys.push_back(extended(ExtendedKey::Alt));
        character_.clear();
        break;
    default: break;
    }
    state_ = State::Ground;
    parameters_.clear();
}

void KeyDecoder::step(std::uint8_t byte, std::vector<Key>& keys) {
    switch (state_) {
    case State::Ground: ground(byte, keys); return;
    case State::Escape: escape(byte, keys); return;
    case State::Utf8: utf8(byte, keys); return;
    case State::Multibyte: multibyte(byte, keys); return;
    case State::Csi:
        if (parameters_.empty() && byte == '[') {
            state_ = State::LinuxFunction;
        } else if (byte == '$' && !parameters_.empty() &&
                   parameters_.find_first_not_of("0123456789;") == std::string::npos) {
            // rxvt ends a Shift-modified editing key with $ rather than ~.
            finishCsi(byte, keys);
        } else if (isParameterByte(byte) || isIntermediateByte(byte)) {
            gather(byte);
        } else if (isFinalByte(byte)) {
            finishCsi(byte, keys);
        } else {
            // The byte that broke the sequence is read anew.
            abandonSequence(keys);
            step(byte, keys);
        }
        return;
    case State::LinuxFunction:
        state_ = State::Ground;
        if (byte >= 'A' && byte <= 'E') {
            const auto key = static_cast<ExtendedKey>(static_cast<int>(ExtendedKey::F1) + (byte - 'A'));
            if (!eightBitSequence_) keys.push_back(extended(key));
        } else if (byte < 0x20 || byte >= kDelete) {
            step(byte, keys);
        }
        return;
    case State::Ss3:
        if ((byte >= '0' && byte <= '9') || byte == ';') {
            gather(byte);
        } else if (isFinalByte(byte)) {
            finishSs3(byte, keys);
        } else {
            abandonSequence(keys);
            step(byte, keys);
        }
        return;
    case State::StringStart: {
        // A terminal's OSC or DCS answer starts with a digit or one of a few
        // signs; anything else was Alt with ] or P, and the byte a key.
        const bool string = (byte >= '0' && byte <= '9') ||
                            (!operatingSystemCommand_ &&
                             std::string_view("$+>!=").find(static_cast<char>(byte)) != std::string_view::npos);
        if (string) {
            state_ = State::String;
        } else {
            keys.push_back(extended(ExtendedKey::Alt));
            state_ = State::Ground;
            step(byte, keys);
        }
        return;
    }
    case State::PrivateString:
        // Nothing but a terminal sends more in the same breath.
        if (byte >= 0x20) {
            state_ = State::String;
        } else {
            keys.push_back(extended(ExtendedKey::Alt));
            state_ = State::Ground;
            step(byte, keys);
        }
        return;
    case State::MouseReport: mouseReport(byte, keys); return;
    case State::String:
        if (byte == kBell || (byte == kStringTerminator && isEightBitSet(charset_))) {
            state_ = State::Ground;
        } else if (byte == kEscape) {
            state_ = State::StringEscape;
        } else if (byte < 0x20) {
            state_ = State::Ground;
            step(byte, keys);
        }
        return;
    case State::StringEscape:
        if (byte == '\\') {
            state_ = State::Ground;
        } else {
            state_ = State::Escape;
            escape(byte, keys);
        }
        return;
    case State::Overlong:
        if (isFinalByte(byte)) {
            state_ = State::Ground;
        } else if (!isParameterByte(byte) && !isIntermediateByte(byte)) {
            state_ = State::Ground;
            step(byte, keys);
        }
        return;
    }
}

void KeyDecoder::abandonSequence(std::vector<Key>& keys) {
    if (parameters_.empty() && !eightBitSequence_) keys.push_back(extended(ExtendedKey::Alt));
    state_ = State::Ground;
    parameters_.clear();
}

void KeyDecoder::gather(std::uint8_t byte) {
    if (parameters_.size() >= kLongestSequence) {
        parameters_.clear();
        state_ = State::Overlong;
        return;
    }
    parameters_.push_back(static_cast<char>(byte));
}

void KeyDecoder::ground(std::uint8_t byte, std::vector<Key>& keys) {
    const bool afterCarriageReturn = std::exchange(afterCarriageReturn_, false);
    if (byte == kEscape) {
        state_ = State::Escape;
    } else if (byte == 13) {
        keys.push_back(Key::of(Key::kEnter));
        afterCarriageReturn_ = true;
    } else if (byte == 10) {
        if (!afterCarriageReturn) keys.push_back(Key::of(Key::kEnter));
    } else if (byte == kDelete || byte == 8) {
        keys.push_back(Key::of(Key::kBackspace));
    } else if (byte < 0x80) {
        keys.push_back(Key::of(byte));
    } else if (charset_ == Charset::Utf8) {
        altCharacter_ = false;
        utf8(byte, keys);
    } else if (isMultibyteSet(charset_)) {
        altCharacter_ = false;
        multibyte(byte, keys);
    } else if (!eightBitControl(byte)) {
        latin(byte, false, keys);
    }
}

bool KeyDecoder::eightBitControl(std::uint8_t byte) {
    if (!isEightBitSet(charset_)) return false;
    // clang-format off
    switch (byte) {
    case 0x9B: state_ = State::Csi; break;
    case 0x8F: state_ = State::Ss3; break;
    // DCS, SOS, OSC, PM and APC.
    case 0x90: case 0x98: case 0x9D: case 0x9E: case 0x9F: state_ = State::String; return true;
    default: return false;
    }
    // clang-format on
    parameters_.clear();
    eightBitSequence_ = true;
    return true;
}

// Mode 1005 writes each value past 95 as a UTF-8 character of two bytes;
// the plain report has one byte a value. A lead byte followed by a
// continuation byte is taken as one value, unless a byte of the report
// has shown it plain (a byte from 0x80 up that begins no such character);
// the two can be mistaken only for a place past column 160.
void KeyDecoder::mouseReport(std::uint8_t byte, std::vector<Key>& keys) {
    if (mouseLeadRead_) {
        mouseLeadRead_ = false;
        const bool continuation = byte >= 0x80 && byte <= 0xBF;
        if (--mouseBytesLeft_ == 0) {
            state_ = State::Ground;
            if (!continuation) step(byte, keys);
            return;
        }
        if (continuation) return;
    }
    if (byte >= 0x80 && (byte < 0xC2 || byte > 0xDF)) mousePlain_ = true;
    if (!mousePlain_ && charset_ == Charset::Utf8 && byte >= 0xC2) {
        mouseLeadRead_ = true;
        return;
    }
    if (--mouseBytesLeft_ == 0) state_ = State::Ground;
}

void KeyDecoder::multibyte(std::uint8_t byte, std::vector<Key>& keys) {
    if (state_ != State::Multibyte) character_.clear();
    character_.push_back(static_cast<char>(byte));
    constexpr std::size_t kLongestCharacter = 4;
    const MultibyteReader::Character character = multibyteReader_->read(character_);
    if (character.status == MultibyteReader::Status::Truncated && character_.size() < kLongestCharacter) {
        state_ = State::Multibyte;
        return;
    }
    state_ = State::Ground;
    // As in UTF-8: a broken character is dropped, and the byte that broke
    // it, added last, is its own.
    const bool brokenByLast = character.status == MultibyteReader::Status::Invalid && character_.size() > 1;
    character_.clear();
    if (altCharacter_) {
        keys.push_back(extended(ExtendedKey::Alt));
    } else if (character.status == MultibyteReader::Status::Valid) {
        if (const auto cp437 = cp437FromUnicode(character.codePoint)) keys.push_back(Key::of(*cp437));
    }
    if (brokenByLast) step(byte, keys);
}

void KeyDecoder::latin(std::uint8_t byte, bool afterEscape, std::vector<Key>& keys) {
    if (afterEscape) {
        keys.push_back(extended(ExtendedKey::Alt));
        return;
    }
    // The C1 range is controls, and ASCII has nothing up here.
    if (byte < 0xA0 || charset_ == Charset::Ascii) return;
    if (const auto character = cp437FromUnicode(unicodeOfLatinByte(byte, charset_))) {
        keys.push_back(Key::of(*character));
    }
}

void KeyDecoder::escape(std::uint8_t byte, std::vector<Key>& keys) {
    state_ = State::Ground;
    switch (byte) {
    case kEscape:
        // Esc twice: the first is the Esc key, the second may begin anything.
        keys.push_back(Key::of(Key::kEscape));
        state_ = State::Escape;
        return;
    case '[':
        state_ = State::Csi;
        parameters_.clear();
        eightBitSequence_ = false;
        return;
    case 'O':
        state_ = State::Ss3;
        parameters_.clear();
        eightBitSequence_ = false;
        return;
    case ']':
    case 'P':
        state_ = State::StringStart;
        operatingSystemCommand_ = byte == ']';
        return;
    case '_':
    case '^':
    case 'X': state_ = State::PrivateString; return;
    case Key::kCtrlC:
    case Key::kCtrlZ:
        // Ctrl+C and Ctrl+Z are never swallowed into an Alt key.
        keys.push_back(Key::of(Key::kEscape));
        ground(byte, keys);
        return;
    default: break;
    }
    if (byte < 0x80) {
        keys.push_back(extended(ExtendedKey::Alt));
        return;
    }
    altCharacter_ = true;
    if (charset_ == Charset::Utf8) {
        utf8(byte, keys);
    } else if (isMultibyteSet(charset_)) {
        multibyte(byte, keys);
    } else {
        latin(byte, true, keys);
    }
}

// Called with the lead byte in any state, then with each further byte in
// State::Utf8: the bytes gather until they make a character or break one.
void KeyDecoder::utf8(std::uint8_t byte, std::vector<Key>& keys) {
    if (state_ != State::Utf8) character_.clear();
    character_.push_back(static_cast<char>(byte));
    const Utf8Character character = firstCharacter(character_);
    if (character.status == Utf8Character::Status::Truncated) {
        state_ = State::Utf8;
        return;
    }
    state_ = State::Ground;
    // Bytes are added one at a time, so only the last can have broken it.
    const bool brokenByLast = character.length < character_.size();
    character_.clear();
    if (altCharacter_) {
        keys.push_back(extended(ExtendedKey::Alt));
    } else if (character.status == Utf8Character::Status::Valid) {
        if (const auto cp437 = cp437FromUnicode(character.codePoint)) keys.push_back(Key::of(*cp437));
    }
    // A broken character is dropped; the byte that broke it is its own.
    if (brokenByLast) step(byte, keys);
}

void KeyDecoder::finishCsi(std::uint8_t final, std::vector<Key>& keys) {
    state_ = State::Ground;
    const std::string parameters = std::exchange(parameters_, {});
    // Private parameters (mouse and focus reports, answers to queries) and
    // intermediates belong to no key.
    if (!parameters.empty() && parameters.find_first_of("<=>?") == 0) return;
    if (parameters.find_first_of(" !\"#$%&'()*+,-./") != std::string::npos) return;
    if (final == 'M' && parameters.empty()) {
        // An X10 mouse report: its three values of button and place follow.
        state_ = State::MouseReport;
        mouseBytesLeft_ = 3;
        mouseLeadRead_ = false;
        mousePlain_ = charset_ != Charset::Utf8;
        return;
    }
    if (eightBitSequence_) return;
    const std::vector<int> numbers = numbersOf(parameters);
    // A cursor position report: the row first, where F3 with a modifier
    // has 1; row 1 is a report too when its column is past any modifier.
    constexpr int kHighestModifier = 16;
    if (final == 'R' && numbers.size() == 2 && (numbers[0] != 1 || numbers[1] > kHighestModifier)) return;

    if (final == '~' || final == '^' || final == '$' || final == '@') {
        const int code = numbers[0];
        const auto key = tildeKeyOf(code);
        if (!key) return;  // the paste markers 200 and 201 among them
        int modifier = numbers.size() > 1 ? numbers[1] : 1;
        if (final == '^') modifier = 5;
        if (final == '$') modifier = 2;
        if (final == '@') modifier = 6;
        keys.push_back(withModifier(*key, modifier));
        return;
    }
    if (final >= 'a' && final <= 'd') {
        // rxvt's Shift with an arrow.
        static constexpr ExtendedKey kArrows[] = {ExtendedKey::Up, ExtendedKey::Down, ExtendedKey::Right,
                                                  ExtendedKey::Left};
        keys.push_back(extended(kArrows[final - 'a']));
        return;
    }
    if (final == 'Z' || final == 'G') {  // Shift+Tab; the keypad's middle key
        keys.push_back(extended(ExtendedKey::Other));
        return;
    }
    if (const auto key = cursorKeyOf(final)) {
        // Some terminals send the modifier alone: ESC [ 5 D.
        int modifier = 1;
        if (numbers.size() > 1) {
            modifier = numbers[1];
        } else if (numbers[0] > 1) {
            modifier = numbers[0];
        }
        keys.push_back(withModifier(*key, modifier));
    }
}

void KeyDecoder::finishSs3(std::uint8_t final, std::vector<Key>& keys) {
    state_ = State::Ground;
    const std::vector<int> numbers = numbersOf(std::exchange(parameters_, {}));
    if (eightBitSequence_) return;
    const int modifier = numbers.back();
    if (const auto key = cursorKeyOf(final)) {
        keys.push_back(withModifier(*key, modifier));
        return;
    }
    switch (final) {
    // rxvt's Ctrl with an arrow.
    case 'a':
    case 'b': keys.push_back(extended(ExtendedKey::Other)); return;
    case 'c': keys.push_back(extended(ExtendedKey::CtrlRight)); return;
    case 'd': keys.push_back(extended(ExtendedKey::CtrlLeft)); return;
    // The keypad in application mode.
    case 'M': keys.push_back(Key::of(Key::kEnter)); return;
    case 'X': keys.push_back(Key::of('=')); return;
    default: break;
    }
    if (final >= 'j' && final <= 'y') {
        static constexpr std::string_view kKeypad = "*+,-./0123456789";
        keys.push_back(Key::of(static_cast<std::uint8_t>(kKeypad[final - 'j'])));
    }
}

}  // namespace torvo
