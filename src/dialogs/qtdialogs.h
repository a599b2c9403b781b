// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/dialogs.h"

#include <QPointer>

#include <QWidget>
#include <memory>

namespace quendle {

// The boxes and dialogs of Qt, shown modal over the main window.
class QtDialogs : public Dialogs {
    Q_DECLARE_TR_FUNCTIONS(quendle::QtDialogs)

public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    ~QtDialogs() override { abandonTasks(); }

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
    void showPrintPreview(const PrintRequest& request) override;
    std::optional<PrintOptions> askPrintOptions(const PrintOptions& current) override;
    void setBusy(bool busy) override;

protected:
    void taskStarting(ShownTask& task) override;
    void taskEnded(ShownTask& task) override;

private:
    DialogOutcome chooseFile(FileDialogRequest& request, bool save);

    QPointer<QWidget> m_parent;
    // Keeps input from the windows while a task runs.
    std::unique_ptr<QObject> m_inputBlocker;
};

}  // namespace quendle
