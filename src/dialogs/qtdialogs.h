#pragma once

#include "dialogs/dialogs.h"

#include <QPointer>
#include <QWidget>

namespace quendle {

// The boxes and dialogs of Qt, shown modal over the main window.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}

    // The window the boxes show over, once it exists.
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    MessageResult message(const QString& text, MessageIcon icon, MessageButtons buttons,
                          const QString& title = QString()) override;
    QString inputText(const QString& prompt, const QString& title,
                      const QString& defaultText) override;
    DialogOutcome chooseFileToOpen(FileDialogRequest& request) override;
    DialogOutcome chooseFileToSave(FileDialogRequest& request) override;
    DialogOutcome chooseFont(FontRequest& request) override;
    KeptTreeChoice chooseKeptTree(const QList<KeptTreeRow>& rows) override;
    void setBusy(bool busy) override;
    void runTask(const TaskRequest& request, const Task& task) override;

private:
    DialogOutcome chooseFile(FileDialogRequest& request, bool save);

    QPointer<QWidget> m_parent;
};

}  // namespace quendle
