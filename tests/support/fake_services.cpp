// Recording services for the game layer's tests.
#include "fake_services.h"

#include <QFile>
#include <QImage>

namespace pamuri::testing {

std::optional<std::string> FakeDialogs::next(const FileDialogRequest& r) {
    requests.push_back(r);
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.erase(answers.begin());
    return a;
}

Bitmap FileResources::bitmap(int id) const {
    const char* name = id == 130   ? "sprites"
                       : id == 131 ? "enter-key"
                       : id == 132 ? "faces"
                       : id == 135 ? "digits"
                                   : nullptr;
    if (!name) return {};
    QImage img(QStringLiteral(PAMURI_SOURCE_DIR "/assets/bitmaps/%1.bmp").arg(QLatin1String(name)));
    return img.isNull() ? Bitmap() : Bitmap(img);
}

std::vector<std::uint8_t> FileResources::wave(int id) const {
    QFile f(QStringLiteral(PAMURI_SOURCE_DIR "/assets/sounds/%1.wav").arg(id));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    return {b.begin(), b.end()};
}

ViewFixture::ViewFixture(int clientWidth, int clientHeight) {
    const Services services{timers, dialogs, shell, frame, sound, resources};
    view = std::make_unique<CPamuriView>(state, services, "/start", 32);
    view->OnSize(clientWidth, clientHeight);
}

}  // namespace pamuri::testing
