#pragma once

#include <string>
#include <string_view>

namespace platform {

// The system's reason for an error number, in the user's language, as UTF-8: the C
// library gives it in the locale's own encoding (ISO 8859-2 in cs_CZ.ISO-8859-2, say).
std::string systemReason(int error);

// Text from outside as valid UTF-8: each byte that is not part of a UTF-8 sequence
// becomes U+FFFD.
std::string asValidUtf8(std::string_view bytes);

// Text in the locale's encoding (ISO 8859-2, say) as UTF-8.
std::string fromLocaleEncoding(std::string_view text);

// Makes the character encoding of the C library UTF-8 (C.UTF-8) where the locale's
// is another. Qt hands all text on as UTF-8, window titles to Xlib too, which reads
// them in the locale's encoding: in the C locale "Nápověda" would reach the window
// manager as Latin-1. Sets the locale up from the environment; call it before
// QApplication, which reads the environment again.
void useUtf8Encoding();

// A file name's bytes as UTF-8: kept where they are UTF-8 already, read in the
// locale's encoding otherwise.
std::string fileNameAsUtf8(std::string_view bytes);

} // namespace platform
