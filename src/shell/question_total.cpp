// The count of reachable questions, on a thread beside the game's.
#include "shell/question_total.h"

#include "check/question_count.h"

#include <QMetaObject>
#include <QPointer>

namespace pamuri {

// Runs the count on one std::thread and posts the result to the receiver's event loop; the
// destructor and a second start() both wait for a running count to end.
QuestionTotal::~QuestionTotal() {
    if (thread_.joinable()) thread_.join();
}

void QuestionTotal::start(QObject* receiver, std::filesystem::path dir, std::string firstMap,
                          std::function<void(int)> deliver) {
    // Assigning to a joinable std::thread ends the program through std::terminate, so the old one
    // is joined first.
    if (thread_.joinable()) thread_.join();
    thread_ = std::thread([receiver = QPointer<QObject>(receiver), dir = std::move(dir),
                           firstMap = std::move(firstMap), deliver = std::move(deliver)] {
        const std::optional<int> count = check::reachableQuestions(dir, firstMap);
        if (!count || !receiver) return;
        QMetaObject::invokeMethod(receiver, [deliver, n = *count] { deliver(n); }, Qt::QueuedConnection);
    });
}

}  // namespace pamuri
