// The colour probe report: a point of the picture and its colour, shown in the message box for the
// map's author, with the frog's map information in the status panel.
#include "view/pamuri_view.h"

#include <cstdint>
#include <cstdio>

namespace pamuri {

void CPamuriView::ProbeReport(MbString label, int x, int y, COLORREF colour) {
    // The format is code page 932 as well; its double-byte characters hold no '%', so printf
    // reads it as it reads ASCII.
    static const MbString format = mb("%s（%d，%d）\n色=（Ｒ：%d　Ｇ：%d　Ｂ：%d）：%d");
    // The last number is the whole value read as signed, so CLR_INVALID shows as -1.
    const auto whole = static_cast<std::int32_t>(colour);
    const auto print = [&](char* out, std::size_t size) {
        return std::snprintf(out, size, format.c_str(), label.c_str(), x, y, GetRValue(colour),
                             GetGValue(colour), GetBValue(colour), whole);
    };
    MbString text(static_cast<std::size_t>(print(nullptr, 0)), '\0');
    print(text.data(), text.size() + 1);

    s_.messageText = std::move(text);
    MessageBoxDraw();
    s_.speakerTag = mb("蛙");
    StatusPanelDraw(s_.speakerTag);
}

}  // namespace pamuri
