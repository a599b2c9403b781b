// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QList>
#include <QToolButton>
#include <QWidget>

namespace quendle {

// A row of push buttons that wraps onto further rows when the window is too narrow
// for all of them, growing taller as it does.
class ToolBar final : public QWidget {
    Q_OBJECT

public:
    explicit ToolBar(QWidget* parent = nullptr);

    // A button showing its picture over its caption; `key` is what buttonClicked reports.
    QToolButton* addButton(const QString& caption, const QString& key, const QString& toolTip,
                           const QIcon& picture);
    const QList<QToolButton*>& buttons() const { return m_buttons; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void buttonClicked(const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    QSize buttonSize() const;
    int columnsFor(int width) const;
    void placeButtons();

    QList<QToolButton*> m_buttons;
};

}  // namespace quendle
