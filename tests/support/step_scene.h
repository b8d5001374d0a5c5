// A view over a small synthetic picture of one ground colour, for the key and step tests.
#pragma once

#include "../support/fake_services.h"

#include <QRect>

namespace pamuri::testing {

struct StepScene : ViewFixture {
    // The character stands at (54, 36): her feet on row 107, well inside the picture.
    explicit StepScene(COLORREF ground, int width = 200, int height = 160) {
        state.sceneBitmap = Bitmap(width, height);
        state.sceneBitmap.image().fill(toQRgb(ground));
        state.sceneWidth = width;
        state.sceneHeight = height;
        state.charX = 54;
        state.charY = 36;
        state.messageText.clear();
    }
    void put(int x, int y, COLORREF colour) { state.sceneBitmap.setPixel(x, y, colour); }
    void paint(const QRect& area, COLORREF colour) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) put(x, y, colour);
    }
    COLORREF scene(int x, int y) const { return state.sceneBitmap.pixel(x, y); }
    COLORREF window(int x, int y) const { return view->surface().pixel(x, y); }
    void key(unsigned code) { view->OnKeyDown(code, 1, 0); }
};

}  // namespace pamuri::testing
