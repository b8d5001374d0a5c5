// The number of the world's questions she can reach, worked out on a thread of its own at the
// start, so that the window opens at once; the result is handed over on the receiver's thread.
#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace pamuri {

class QuestionTotal {
public:
    QuestionTotal() = default;
    QuestionTotal(const QuestionTotal&) = delete;
    QuestionTotal& operator=(const QuestionTotal&) = delete;
    // Waits for a count still being worked out.
    ~QuestionTotal();
    // deliver gets the count on receiver's thread; nothing when the world cannot be counted.
    void start(QObject* receiver, std::filesystem::path dir, std::string firstMap, std::function<void(int)> deliver);

private:
    std::thread thread_;
};

}  // namespace pamuri
