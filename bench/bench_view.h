// A view with quiet services for benchmarks: nothing is recorded, nothing waits.
#pragma once

#include "platform/asset_resources.h"
#include "platform/quiet_services.h"
#include "state/game_state.h"
#include "view/pamuri_view.h"

#include <QFile>
#include <QImage>
#include <memory>

namespace pamuri::bench {

// A picture all of olive path, the most common ground.
inline Bitmap olivePicture(int width, int height) {
    Bitmap b(width, height);
    b.image().fill(qRgb(128, 128, 0));
    return b;
}

struct BenchView {
    BenchView(int clientWidth, int clientHeight) {
        view = std::make_unique<CPamuriView>(state, Services{quiet, quiet, quiet, quiet, quiet, resources},
                                             ".", 32);
        view->OnSize(clientWidth, clientHeight);
        state.firstDrawDone = 1;  // no first-map lookup
    }
    GameState state;
    QuietServices quiet;
    AssetResources resources{QStringLiteral(PAMURI_SOURCE_DIR "/assets/")};
    std::unique_ptr<CPamuriView> view;
};

}  // namespace pamuri::bench
