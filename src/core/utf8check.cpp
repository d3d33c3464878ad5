#include "core/utf8check.h"

namespace kv
{

bool isUtf8PastAscii(const QByteArray &data)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData());
    const uchar *const end = p + data.size();
    bool pastAscii = false;
    while (p < end) {
        const uchar lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        pastAscii = true;
        // The first continuation byte's range is narrower after the leads that could
        // begin an overlong form (E0, F0), a surrogate (ED) or a code point past
        // U+10FFFF (F4); C0, C1 and F5 to FF lead nothing.
        int trail = 0;
        uchar low = 0x80, high = 0xbf;
        if (lead >= 0xc2 && lead <= 0xdf) {
            trail = 1;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            trail = 2;
            low = lead == 0xe0 ? 0xa0 : low;
            high = lead == 0xed ? 0x9f : high;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            trail = 3;
            low = lead == 0xf0 ? 0x90 : low;
            high = lead == 0xf4 ? 0x8f : high;
        } else {
            return false;
        }
        if (end - p <= trail || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= trail; ++i)
            if (p[i] < 0x80 || p[i] > 0xbf)
                return false;
        p += trail + 1;
    }
    return pastAscii;
}

} // namespace kv
