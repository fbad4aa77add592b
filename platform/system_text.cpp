#include "platform/system_text.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <utility>

namespace platform {

namespace {

// The length of the valid UTF-8 sequence at `at`, or 0.
std::size_t utf8SequenceAt(std::string_view bytes, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (at + length > bytes.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

bool isValidUtf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = utf8SequenceAt(bytes, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

} // namespace

std::string asValidUtf8(std::string_view bytes)
{
    std::string result;
    result.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = utf8SequenceAt(bytes, at);
        if (length == 0) {
            result += "\xEF\xBF\xBD";
            ++at;
        } else {
            result.append(bytes.substr(at, length));
            at += length;
        }
    }
    return result;
}

std::string fromLocaleEncoding(std::string_view text)
{
    const char *codeset = nl_langinfo(CODESET);
    if (codeset == nullptr || std::strcmp(codeset, "UTF-8") == 0) {
        return asValidUtf8(text);
    }
    iconv_t converter = iconv_open("UTF-8", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return asValidUtf8(text);
    }
    std::string result(text.size() * 4, '\0');
    std::string input(text);
    char *in = input.data();
    std::size_t inLeft = input.size();
    char *out = result.data();
    std::size_t outLeft = result.size();
    const bool converted =
        iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    if (!converted) {
        return asValidUtf8(text);
    }
    result.resize(result.size() - outLeft);
    return result;
}

void useUtf8Encoding()
{
    std::setlocale(LC_ALL, "");
    const char *codeset = nl_langinfo(CODESET);
    if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) {
        return;
    }
    // Said in the environment, where Qt sets the locale up from again: every other
    // category as it stands, the encoding C.UTF-8's. (Qt 6.8, finding no UTF-8 there,
    // switches by itself, with a four-line warning on every start.)
    static constexpr std::pair<int, const char *> others[] = {{LC_COLLATE, "LC_COLLATE"},
                                                              {LC_MESSAGES, "LC_MESSAGES"},
                                                              {LC_MONETARY, "LC_MONETARY"},
                                                              {LC_NUMERIC, "LC_NUMERIC"},
                                                              {LC_TIME, "LC_TIME"}};
    for (const auto &[category, name] : others) {
        if (const char *value = std::setlocale(category, nullptr); value != nullptr) {
            setenv(name, value, 1);
        }
    }
    unsetenv("LC_ALL");
    setenv("LC_CTYPE", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "");
}

std::string systemReason(int error)
{
    return fromLocaleEncoding(std::strerror(error));
}

std::string fileNameAsUtf8(std::string_view bytes)
{
    // Most systems name their files in UTF-8 whatever the locale; a name that is not
    // UTF-8 was written in the locale's own encoding.
    return isValidUtf8(bytes) ? std::string(bytes) : fromLocaleEncoding(bytes);
}

} // namespace platform
