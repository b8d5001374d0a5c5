// What a screen reader finds in the game's window: the map, the message box with the line it
// shows, and the status panel, as parts of the view's widget; and the events that tell it when
// the message box's line or the panel changes.
#pragma once

#include <QString>

class QAccessibleEvent;
class QAccessibleInterface;
class QObject;
class QWidget;

namespace pamuri {

class CPamuriView;
class ViewWidget;

// The accessible names of the window's parts.
inline const QString kMapName = QStringLiteral("地図");
inline const QString kMessageBoxName = QStringLiteral("メッセージ");
inline const QString kStatusPanelName = QStringLiteral("ステータス");

// Makes Qt's accessibility use the view widget's interface; once, before any is asked for.
void installViewAccessibility();

// Tells a screen reader what changed since the last call: the message box's line (a text update
// and a value change on the message box) and the status panel's text. Cheap when nothing did.
void announceViewChanges(ViewWidget& widget, const CPamuriView& view);

// Where the events go: Qt's accessibility, which hands them to the screen reader's bridge while
// one listens; another receiver (a test's) in its place, nullptr for Qt's again. Returns the last.
using AccessibleUpdate = void (*)(QAccessibleEvent*);
AccessibleUpdate setAccessibleUpdate(AccessibleUpdate update);

// The texts the parts show now, as a screen reader reads them.
QString messageBoxText(const CPamuriView& view);
QString statusPanelText(const CPamuriView& view);

}  // namespace pamuri
