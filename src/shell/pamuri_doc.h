// CPamuriDoc: the document holds nothing of the game; it only gives the window its title.
#pragma once

#include <QString>

namespace pamuri {

class CPamuriDoc {
public:
    CPamuriDoc() { OnNewDocument(); }
    // A fresh, untitled document.
    bool OnNewDocument();
    // Opens a file by name; nothing of it is read. False when it cannot be opened.
    bool OnOpenDocument(const QString& path);
    const QString& title() const { return title_; }

private:
    QString title_;
};

}  // namespace pamuri
