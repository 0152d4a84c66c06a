#include "tools/textcheck/ScreenText.h"

#include <iconv.h>

#include "platform/base/Gbk.h"

std::optional<std::string> ShownForm(std::string_view utf8, const char* execCharset)
{
    iconv_t cd = iconv_open(execCharset, "UTF-8");
    if (cd == (iconv_t)-1)
        return std::nullopt;
    std::string bytes(utf8.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* out = bytes.data();
    size_t outLeft = bytes.size();
    const size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
    iconv_close(cd);
    if (r == (size_t)-1)
        return std::nullopt;
    bytes.resize(bytes.size() - outLeft);
    return GbkToUtf8(bytes);
}
