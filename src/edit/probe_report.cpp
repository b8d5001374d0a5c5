// The colour probe report: a point of the picture and its colour, shown in the message box for the
// map's author, with the frog's map information in the status panel.
#include "view/pamuri_view.h"

namespace pamuri {

void CPamuriView::ProbeReport(MbString label, int x, int y, COLORREF colour) {
    rules_.probeReport(label, x, y, colour);
}

}  // namespace pamuri
