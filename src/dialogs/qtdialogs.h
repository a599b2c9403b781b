#pragma once

#include "dialogs.h"

#include <QPointer>
#include <QWidget>

namespace quendle {

// The boxes and dialogs of Qt, shown modal over the main window.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}

    MsgResult MsgBox(const QString& prompt, MsgIcon icon, MsgButtons buttons,
                     const QString& title = QString()) override;
    QString InputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    int ShowOpen(CommonDialog& cdlg) override;
    int ShowSave(CommonDialog& cdlg) override;
    int ShowFont(CommonDialog& cdlg) override;
    void SetBusy(bool busy) override;

private:
    int showFile(CommonDialog& cdlg, bool save);

    QPointer<QWidget> m_parent;
};

}  // namespace quendle
