// The game's questions on the desktop: a message box with a button for each answer, the girl's
// face beside the text when there is one, and a line to type into for the parent's question.
#include "shell/qt_services.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace pamuri {

// Shows the game's questions as modal Qt dialogs and hands the answer back as a plain value. ask()
// builds a message box with one button for each answer and keeps them in order, so that the index
// of the clicked button is the answer; an escape counts as one of the buttons, and -1 comes back
// only for a question without buttons. askText() returns the typed line unchecked, so its caller
// must judge it.
int QtDialogService::ask(const Question& question) {
    QMessageBox box(owner_);
    box.setWindowTitle(QString::fromStdString(question.title));
    box.setText(QString::fromStdString(question.text));
    if (!question.face.isNull())
        box.setIconPixmap(QPixmap::fromImage(question.face));
    else
        box.setIcon(QMessageBox::Question);
    std::vector<QAbstractButton*> buttons;
    for (const QuestionButton& b : question.buttons) {
        QPushButton* button = box.addButton(QString::fromStdString(b.label), QMessageBox::ActionRole);
        if (!b.icon.isNull()) {
            button->setIcon(QPixmap::fromImage(b.icon));
            button->setIconSize(b.icon.size());
        }
        buttons.push_back(button);
    }
    if (buttons.empty()) return -1;
    // A negative escapeButton means the last button: with four faces and a cancel, index 4.
    const int escape = question.escapeButton >= 0 ? question.escapeButton : static_cast<int>(buttons.size()) - 1;
    if (question.defaultButton >= 0 && question.defaultButton < static_cast<int>(buttons.size()))
        box.setDefaultButton(static_cast<QPushButton*>(buttons[static_cast<std::size_t>(question.defaultButton)]));
    if (escape < static_cast<int>(buttons.size())) box.setEscapeButton(buttons[static_cast<std::size_t>(escape)]);
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
    // Reached when the box closes with none of these buttons clicked; that counts as the escape
    // answer.
    return escape;
}

std::optional<std::string> QtDialogService::askText(const TextQuestion& question) {
    QDialog dialog(owner_);
    dialog.setWindowTitle(QString::fromStdString(question.title));
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(QString::fromStdString(question.text), &dialog);
    QFont big = text->font();
    // Relative to the label's own font, so the size follows the desktop's setting.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    text->setFont(big);
    layout->addWidget(text);
    auto* line = new QLineEdit(&dialog);
    line->setFont(big);
    layout->addWidget(line);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    line->setFocus();
    // Cancel and closing the window both give nothing, while OK on an empty line gives an empty
    // string.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return line->text().toStdString();
}

}  // namespace pamuri
