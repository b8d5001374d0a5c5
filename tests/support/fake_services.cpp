// Recording services for the game layer's tests.
#include "fake_services.h"

namespace pamuri::testing {

// Both kinds of file dialog end here. The request is recorded before the queue is looked at, so a
// test can inspect it even when no answer was prepared.
std::optional<std::string> FakeDialogs::next(const FileDialogRequest& r) {
    requests.push_back(r);
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.erase(answers.begin());
    return a;
}

ViewFixture::ViewFixture(int clientWidth, int clientHeight) {
    const Services services{timers, dialogs, shell, frame, sound, resources};
    view = std::make_unique<CPamuriView>(state, services, "/start", 32);
    view->OnSize(clientWidth, clientHeight);
}

}  // namespace pamuri::testing
