// The terrain check of one probed point: the code it leaves, and in edit mode why it is closed.
#include "core/terrain.h"
#include "view/pamuri_view.h"

namespace pamuri {

int CPamuriView::TerrainCheck(COLORREF colour) {
    const terrain::Verdict verdict = terrain::judge(colour, s_.level);
    s_.terrainCode = verdict.code;
    if (verdict.passable) return 1;
    // Tells the map's author why the step was refused; an answer colour speaks for itself.
    if (verdict.rule != terrain::Rule::Answer && s_.editMode == 1)
        ProbeReport(mb("次座標="), s_.probeX, s_.probeY, colour);
    return 0;
}

}  // namespace pamuri
