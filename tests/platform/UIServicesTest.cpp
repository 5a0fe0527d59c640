// The services every page reaches the user through: the scripted services answer each of them,
// and with none installed every question gets its safe answer.
#include "platform/UIServices.h"
#include "platform/Listbox.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <gtest/gtest.h>

TEST(UIServices, ScriptedServicesAnswerMenusLinksColoursKeysAndProgress)
{
    ScriptedUIServices& ui = ScriptedUIServices::Current();
    ui.clear();
    UIServices& s = UIServices::Get();

    // A listbox's contextual menu: the items it builds, the index chosen, its action.
    Listbox lb;
    lb.resize(200, 100);
    QStringList built;
    int acted = -1;
    lb.events.ConstructContextualMenu = [](QStringList& items, int, int) {
        items << "Copy"
              << "-"
              << "Delete";
        return true;
    };
    lb.events.ContextualMenuAction = [&](int index, const QString& item) {
        acted = index;
        built << item;
        return true;
    };
    ui.menuChoices = {2};
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), QPoint(110, 110));
    QApplication::sendEvent(lb.viewport(), &click);
    EXPECT_EQ(acted, 2);
    EXPECT_EQ(built, QStringList{"Delete"});
    EXPECT_EQ(s.ChooseFromMenu(nullptr, QPoint(), {"A", "B"}), -1) << "an empty queue dismisses";

    s.OpenURL("https://example.org/team");
    s.ShowInFileManager("/tmp/Team.qrv");
    ui.startupModifiers = Qt::ShiftModifier;
    EXPECT_EQ(s.StartupModifiers(), Qt::ShiftModifier);
    ui.colors = {QColor(Qt::red)};
    EXPECT_EQ(s.PickColor(nullptr, QColor(Qt::blue), "Row colour"), QColor(Qt::red));
    EXPECT_FALSE(s.PickColor(nullptr, QColor(Qt::blue), "Row colour").isValid());
    {
        auto p = s.BeginProgress("Saving File: Team.qrv", 5, nullptr);
        EXPECT_EQ(ui.progressOpen, 1);
        p->Update(-1);
        p->Update(3);
        p->End();
        EXPECT_EQ(ui.progressOpen, 0);
    }

    QStringList kinds, texts;
    for (const auto& r : ui.requests) {
        kinds << r.kind;
        texts << r.text;
    }
    EXPECT_EQ(kinds, QStringList({"Menu", "Menu", "OpenURL", "ShowInFileManager", "PickColor",
                                  "PickColor", "Progress"}));
    EXPECT_EQ(ui.requests[0].buttons, QStringList({"Copy", "-", "Delete"}));
    EXPECT_EQ(texts.mid(2, 3),
              QStringList({"https://example.org/team", "/tmp/Team.qrv", "Row colour"}));
    EXPECT_EQ(ui.progressValues, (QList<qint64>{-1, 3}));
}

TEST(UIServices, WithNothingInstalledEveryQuestionGetsItsSafeAnswer)
{
    auto previous = UIServices::Install(nullptr);
    UIServices& s = UIServices::Get();
    MessageDialogRequest question;
    question.message = "Delete the player?";
    question.actionCaption = "Delete";
    question.cancelCaption = "Cancel";
    EXPECT_EQ(s.ShowMessageDialog(question), kButtonCancel);
    question.cancelCaption.clear();
    EXPECT_EQ(s.ShowMessageDialog(question), kButtonAction);
    EXPECT_TRUE(s.GetOpenFile(nullptr, "Open", QString(), QString()).isEmpty());
    EXPECT_TRUE(s.PromptText(nullptr, "Name", "Name", "x").isNull());
    EXPECT_EQ(s.ChooseFromMenu(nullptr, QPoint(), {"A"}), -1);
    EXPECT_FALSE(s.PickColor(nullptr, Qt::red, QString()).isValid());
    UIServices::Install(std::move(previous));
}
