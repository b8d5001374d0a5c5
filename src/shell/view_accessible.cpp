// The view widget's accessible interface with its three parts, the message box reading as text.
#include "shell/view_accessible.h"

#include "shell/view_widget.h"
#include "text/cp932.h"
#include "view/pamuri_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <array>
#include <memory>

namespace pamuri {

namespace {

// The values are also the child indexes: ViewWidgetAccessible files each part's id under its
// value, and announceViewChanges asks for children by it. A new part needs a larger ids_ and a
// place in the constructor's list.
enum class Part { Map, MessageBox, StatusPanel };

// A part of the view widget: no widget of its own, only what it shows and where.
class ViewPart final : public QAccessibleInterface, public QAccessibleTextInterface, public QAccessibleValueInterface {
public:
    ViewPart(ViewWidget* widget, Part part) : widget_(widget), part_(part) {}

    // False once the widget is destroyed, as the QPointer then turns null by itself. A reader may
    // still hold the part at that time, which is why shown() and rect() test the pointer too.
    bool isValid() const override { return widget_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(widget_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // Value and Description give the same live text, so a reader that knows only one of them still
    // gets the line.
    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return part_ == Part::Map ? kMapName : part_ == Part::MessageBox ? kMessageBoxName : kStatusPanelName;
            case QAccessible::Value:
            case QAccessible::Description: return shown();
            default: return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Works out the part's area in surface pixels, then turns it into screen pixels. With a scene
    // 320 high the band starts at 330 and the status panel covers rows 330 to 479. The box is made
    // from two corner points, both inside it, hence the - 1: a client 640 wide gives columns 95 to
    // 639.
    QRect rect() const override {
        if (!widget_ || !widget_->view()) return QRect();
        const GameState& s = widget_->view()->state();
        const QSize client = widget_->view()->clientSize();
        const int band = s.sceneHeight + 10;
        QRect area;
        switch (part_) {
            case Part::Map: area = QRect(0, 0, s.sceneWidth, s.sceneHeight); break;
            case Part::MessageBox: area = QRect(QPoint(95, band), QPoint(client.width() - 1, client.height() - 1)); break;
            case Part::StatusPanel: area = QRect(0, band, 95, 150); break;
        }
        // Zoom and scrolling are dealt with here: only what the widget shows of the area counts,
        // and a box shown in two pieces gives one rectangle round both. A part scrolled out of
        // sight gives an empty rectangle, which childAt never hits.
        const QRect on = widget_->shownOnWidget(area) & widget_->rect();
        return QRect(widget_->mapToGlobal(on.topLeft()), on.size());
    }
    QAccessible::Role role() const override {
        return part_ == Part::Map ? QAccessible::Graphic : QAccessible::StaticText;
    }
    QAccessible::State state() const override {
        QAccessible::State st;
        st.readOnly = true;
        if (!widget_ || !widget_->isVisible()) st.invisible = true;
        return st;
    }
    // Each base has its own address inside the object, so the pointer must be cast to the very
    // interface asked for before it becomes a void*. The map offers neither interface and is known
    // by its name and description alone.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && part_ != Part::Map) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ValueInterface && part_ != Part::Map) return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    // The text interface: the whole text, read only, with no selection.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // The end is exclusive: 2 to 5 gives the three characters at 2, 3 and 4.
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // The whole text is one run without attributes, so a text of 12 characters answers 0 to 12
    // whatever the offset.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    // The value interface: the same text, for readers that watch values.
    QVariant currentValue() const override { return shown(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return QVariant(); }
    QVariant minimumValue() const override { return QVariant(); }
    QVariant minimumStepSize() const override { return QVariant(); }

private:
    // The one source of every text the part gives. It is read from the game's state at each call,
    // with nothing kept, so a reader never gets an old line.
    QString shown() const {
        if (!widget_ || !widget_->view()) return QString();
        const CPamuriView& view = *widget_->view();
        switch (part_) {
            case Part::Map: {
                const GameState& s = view.state();
                return QStringLiteral("%1　%2 × %3").arg(QString::fromStdString(s.mapBaseName)).arg(s.sceneWidth).arg(s.sceneHeight);
            }
            case Part::MessageBox: return messageBoxText(view);
            case Part::StatusPanel: return statusPanelText(view);
        }
        return QString();
    }

    QPointer<ViewWidget> widget_;
    Part part_;
};

// The view widget: the game's window, whose children are its three parts.
class ViewWidgetAccessible final : public QAccessibleWidget {
public:
    explicit ViewWidgetAccessible(ViewWidget* widget) : QAccessibleWidget(widget, QAccessible::Client) {
        for (Part p : {Part::Map, Part::MessageBox, Part::StatusPanel}) {
            auto* part = new ViewPart(widget, p);
            // The parts have no QObject that Qt could find them by, so they are registered and
            // kept by id. Registering hands them to Qt, and the destructor therefore gives them
            // back through deleteAccessibleInterface instead of deleting them.
            ids_[static_cast<int>(p)] = QAccessible::registerAccessibleInterface(part);
        }
    }
    ~ViewWidgetAccessible() override {
        for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Pamuri");
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(ids_.size()); }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < childCount() ? QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(index)]) : nullptr;
    }
    // Comparing pointers is enough, since child() returns the same registered object each time.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    // Takes screen coordinates, as rect() gives them. A point in the border between the picture
    // and the band lies in no part and gives null.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y)) return child(i);
        return nullptr;
    }

private:
    std::array<QAccessible::Id, 3> ids_{};
};

AccessibleUpdate announcer = &QAccessible::updateAccessibility;

// Qt asks with the class name from the meta-object, namespace included. If the class or namespace
// is renamed, this string must follow, or the widget falls back to Qt's plain interface without
// the three parts. Null leaves other classes to Qt.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("pamuri::ViewWidget") && object && object->isWidgetType())
        return new ViewWidgetAccessible(static_cast<ViewWidget*>(object));
    return nullptr;
}

}  // namespace

// Returns the receiver that was set before, so that a caller can put it back afterwards.
AccessibleUpdate setAccessibleUpdate(AccessibleUpdate update) {
    return std::exchange(announcer, update ? update : &QAccessible::updateAccessibility);
}

void installViewAccessibility() {
    static bool installed = false;
    // Each ViewWidget's constructor calls this, so the flag keeps a second widget from installing
    // the factory again.
    if (std::exchange(installed, true)) return;
    QAccessible::installFactory(factory);
}

QString messageBoxText(const CPamuriView& view) {
    return fromCp932(view.state().messageText).trimmed();
}

QString statusPanelText(const CPamuriView& view) {
    const GameState& s = view.state();
    // The panel shows the speaker's face, or for the game's own messages (the frog's) and no
    // speaker the map's place and level.
    const QString speaker = fromCp932(s.speakerTag);
    const QString place = QStringLiteral("現在地 %1　Lev.%2").arg(QString::fromStdString(s.mapBaseName)).arg(s.level);
    if (speaker.isEmpty() || speaker == QStringLiteral("蛙")) return place;
    return speaker + QStringLiteral("　") + place;
}

// The widget keeps the texts last announced, and each is compared with the present one, so calling
// this after every key or click sends nothing while the texts stay the same.
void announceViewChanges(ViewWidget& widget, const CPamuriView& view) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&widget);
    // An interface with fewer than three children is not the one made by factory(), and the
    // lookups by Part below would find nothing in it.
    if (!iface || iface->childCount() < 3) return;
    const QString message = messageBoxText(view), status = statusPanelText(view);
    if (message != widget.spokenMessage()) {
        const QString before = widget.spokenMessage();
        // Stored before the events go out, so a receiver that leads back here finds the text
        // unchanged and doesn't announce it twice. The old text is copied first because the update
        // event needs both.
        widget.setSpokenMessage(message);
        QAccessibleInterface* box = iface->child(static_cast<int>(Part::MessageBox));
        // The line is replaced whole: at position 0 the old text goes and the new one comes,
        // however much they share.
        QAccessibleTextUpdateEvent update(box, 0, before, message);
        // The event lives on the stack, so a receiver must finish with it before returning.
        announcer(&update);
        QAccessibleValueChangeEvent value(box, message);
        announcer(&value);
    }
    if (status != widget.spokenStatus()) {
        widget.setSpokenStatus(status);
        QAccessibleInterface* panel = iface->child(static_cast<int>(Part::StatusPanel));
        // The panel's text is also its Description in ViewPart::text, so a reader that asks again
        // after this event gets the new one.
        QAccessibleEvent changed(panel, QAccessible::DescriptionChanged);
        announcer(&changed);
    }
}

}  // namespace pamuri
