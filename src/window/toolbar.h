// SPDX-License-Identifier: MIT
#pragma once

#include <QAction>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QToolButton>
#include <QWidget>

namespace quendle {

// A row of push buttons that wraps onto further rows when the window is too narrow
// for all of them, growing taller as it does. Each button stands for an action it shares
// with a menu item: it triggers that action, and is disabled while the action is.
class ToolBar final : public QWidget {
    Q_OBJECT

public:
    explicit ToolBar(QWidget* parent = nullptr);

    // A button showing its picture over its caption that triggers `action`; `key` names it
    // for action(). The caption and tool tip are the button's own, not the action's.
    QToolButton* addButton(QAction& action, const QString& caption, const QString& key,
                           const QString& toolTip, const QIcon& picture);
    const QList<QToolButton*>& buttons() const { return m_buttons; }
    // The action of the button named `key`, exactly and with case; null when none is.
    QAction* action(const QString& key) const { return m_actions.value(key); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    QSize buttonSize() const;
    int columnsFor(int width) const;
    void placeButtons();

    QList<QToolButton*> m_buttons;
    QHash<QString, QAction*> m_actions;  // by key
};

}  // namespace quendle
