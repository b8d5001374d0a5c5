// The document's title rules: the document name for a new document, the file name for one opened.
#include "shell/pamuri_doc.h"

#include <QFile>
#include <QFileInfo>

namespace pamuri {

bool CPamuriDoc::OnNewDocument() {
    title_ = QStringLiteral("Ｌｅｔ’ｓ　ｇｏ　ｆｏｒ");
    return true;
}

bool CPamuriDoc::OnOpenDocument(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    title_ = QFileInfo(path).fileName();
    return true;
}

}  // namespace pamuri
