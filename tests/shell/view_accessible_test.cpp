// What a screen reader finds in the game's window, asked through Qt's accessibility in process:
// the three parts by name, the message box's line as its text, and the events when it changes.
#include "shell/view_accessible.h"
#include "shell/view_widget.h"

#include "../support/fake_services.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <vector>

namespace pamuri {
namespace {

struct Heard {
    QAccessible::Event type;
    QString text;
    QString from;  // the name of the part that sent it
};
std::vector<Heard>* heard = nullptr;

void listen(QAccessibleEvent* event) {
    if (!heard) return;
    Heard h{event->type(), QString(), QString()};
    if (QAccessibleInterface* iface = event->accessibleInterface()) h.from = iface->text(QAccessible::Name);
    if (event->type() == QAccessible::TextUpdated)
        h.text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
    if (event->type() == QAccessible::ValueChanged)
        h.text = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    heard->push_back(h);
}

QAccessibleInterface* partNamed(QAccessibleInterface* window, const QString& name) {
    for (int i = 0; i < window->childCount(); ++i)
        if (window->child(i)->text(QAccessible::Name) == name) return window->child(i);
    return nullptr;
}

TEST(ViewAccessibility, NamesTheMapTheMessageBoxAndThePanelAndReadsTheBoxsLine) {
    testing::ViewFixture f;
    ViewWidget widget;
    widget.setView(f.view.get());
    widget.resize(800, 560);
    widget.show();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&widget);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->childCount(), 3);
    QAccessibleInterface* map = partNamed(window, kMapName);
    QAccessibleInterface* box = partNamed(window, kMessageBoxName);
    QAccessibleInterface* panel = partNamed(window, kStatusPanelName);
    ASSERT_TRUE(map && box && panel);
    EXPECT_EQ(map->role(), QAccessible::Graphic);
    EXPECT_EQ(box->parent(), window);

    f.state.messageText = mb("おぱむりに行こう♪");
    f.state.mapBaseName = "tekku/tekku1-1";
    f.state.level = 2;
    EXPECT_EQ(box->text(QAccessible::Value), QStringLiteral("おぱむりに行こう♪"));
    ASSERT_NE(box->textInterface(), nullptr);
    EXPECT_EQ(box->textInterface()->text(0, box->textInterface()->characterCount()), QStringLiteral("おぱむりに行こう♪"));
    EXPECT_TRUE(panel->text(QAccessible::Value).contains(QStringLiteral("tekku/tekku1-1")));
    EXPECT_TRUE(panel->text(QAccessible::Value).contains(QStringLiteral("Lev.2")));
}

TEST(ViewAccessibility, ANewLineInTheBoxIsAnnouncedOnceAsATextUpdateAndAValueChange) {
    testing::ViewFixture f;
    ViewWidget widget;
    widget.setView(f.view.get());
    widget.resize(800, 560);
    std::vector<Heard> events;
    heard = &events;
    // Qt hands events on only while a screen reader's bridge listens, which a test has not: the
    // events the widget sends are taken where Qt would get them.
    setAccessibleUpdate(listen);
    widget.showSurface();  // what the box shows at the start
    events.clear();

    f.state.messageText = mb("君：こんにちは。");
    widget.showSurface();
    widget.showSurface();  // nothing new: nothing said
    setAccessibleUpdate(nullptr);
    heard = nullptr;

    std::vector<Heard> fromBox;
    for (const Heard& h : events)
        if (h.from == kMessageBoxName) fromBox.push_back(h);
    ASSERT_EQ(fromBox.size(), 2u);
    EXPECT_EQ(fromBox[0].type, QAccessible::TextUpdated);
    EXPECT_EQ(fromBox[0].text, QStringLiteral("君：こんにちは。"));
    EXPECT_EQ(fromBox[1].type, QAccessible::ValueChanged);
    EXPECT_EQ(fromBox[1].text, QStringLiteral("君：こんにちは。"));
}

}  // namespace
}  // namespace pamuri
