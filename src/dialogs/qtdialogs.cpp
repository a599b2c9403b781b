// SPDX-License-Identifier: MIT
#include "dialogs/qtdialogs.h"

#include "dialogs/printoptionsdialog.h"
#include "version.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include <cstdlib>
#include <limits>

namespace quendle {

namespace {

// A file dialog that also refuses names in folders that do not exist, when asked to.
class FileDialog final : public QFileDialog {
public:
    FileDialog(QWidget* parent, const QString& caption, bool pathMustExist)
        : QFileDialog(parent, caption), m_pathMustExist(pathMustExist)
    {
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (m_pathMustExist && !files.isEmpty()) {
            const QFileInfo chosen(files.first());
            if (!chosen.isDir() && !chosen.absoluteDir().exists()) {
                QMessageBox::warning(this, windowTitle(),
                                     QtDialogs::tr("The folder \"%1\" does not exist.")
                                         .arg(QDir::toNativeSeparators(chosen.absolutePath())));
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    bool m_pathMustExist;
};

// A message box whose text Ctrl+C copies, so a path or failure can be passed on.
class MessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(windowTitle() + u'\n' + text());
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

// The family's own name for the face `font` is drawn in. The font dialog picks its style by
// name; without one it lands on whichever face it meets first, an oblique one for some
// families, and then shows a font that is not the one in use.
QString styleOf(const QFont& font)
{
    const QString family = font.family();
    QString best;
    int bestScore = std::numeric_limits<int>::max();
    for (const QString& style : QFontDatabase::styles(family)) {
        // Oblique faces count as slanted too: QFontDatabase::italic() says no for them.
        const QFont face = QFontDatabase::font(family, style, 12);
        const bool slanted = face.style() != QFont::StyleNormal;
        int score = slanted != (font.style() != QFont::StyleNormal) ? 100000 : 0;
        score += 10 * std::abs(face.weight() - font.weight());
        // The width the family has by default, not a condensed or expanded cut.
        for (const char* width : {"Condensed", "Expanded", "Narrow", "Wide"}) {
            if (style.contains(QLatin1String(width), Qt::CaseInsensitive))
                score += 5;
        }
        if (score < bestScore) {
            bestScore = score;
            best = style;
        }
    }
    return best;
}

}  // namespace

MessageResult QtDialogs::message(const QString& text, MessageIcon icon, MessageButtons buttons,
                                 const QString& title)
{
    const QMessageBox::Icon qtIcon = icon == MessageIcon::Information ? QMessageBox::Information
                                     : icon == MessageIcon::Question  ? QMessageBox::Question
                                                                      : QMessageBox::Warning;
    if (buttons == MessageButtons::SaveAsCancelDiscard) {
        // Escape and the title bar's close keep the window: losing the tree is asked for
        // only by its own button.
        MessageBox box(qtIcon, title.isEmpty() ? applicationTitle() : title, text,
                       QMessageBox::Save | QMessageBox::Cancel | QMessageBox::Discard, m_parent);
        box.setTextFormat(Qt::PlainText);
        box.button(QMessageBox::Save)->setText(tr("Save &As\u2026"));
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
            case QMessageBox::Save:
                return MessageResult::SaveAs;
            case QMessageBox::Discard:
                return MessageResult::Discard;
            default:
                return MessageResult::Cancel;
        }
    }
    const QMessageBox::StandardButtons qtButtons =
        buttons == MessageButtons::Ok ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel;
    MessageBox box(qtIcon, title.isEmpty() ? applicationTitle() : title, text, qtButtons, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(buttons == MessageButtons::Ok ? QMessageBox::Ok : QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok ? MessageResult::Ok : MessageResult::Cancel;
}

QString QtDialogs::inputText(const QString& prompt, const QString& title,
                             const QString& defaultText)
{
    QInputDialog box(m_parent);
    box.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

DialogOutcome QtDialogs::chooseFileToOpen(FileDialogRequest& request)
{
    return chooseFile(request, false);
}

DialogOutcome QtDialogs::chooseFileToSave(FileDialogRequest& request)
{
    return chooseFile(request, true);
}

DialogOutcome QtDialogs::chooseFile(FileDialogRequest& request, bool save)
{
    const FileDialogOptions options = request.options;
    FileDialog dialog(m_parent, request.title, options.testFlag(FileDialogOption::PathMustExist));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && options.testFlag(FileDialogOption::FileMustExist)
                           ? QFileDialog::ExistingFile
                           : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     !save || !options.testFlag(FileDialogOption::OverwritePrompt));
    const QStringList filters = nameFilters(request.filter);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    QString suffix = request.defaultExtension;
    if (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return DialogOutcome::Cancelled;
    request.fileName = QDir::toNativeSeparators(dialog.selectedFiles().first());
    request.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return DialogOutcome::Accepted;
}

void QtDialogs::showPrintPreview(const PrintRequest& request)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(request.documentName);
    // Once, before the preview draws: a page set up in the preview itself then stays.
    printer.setPageLayout(request.pageLayout);
    QPrintPreviewDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(tr("Print"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&request](QPrinter* to) { request.paint(*to); });
    dialog.exec();
}

std::optional<PrintOptions> QtDialogs::askPrintOptions(const PrintOptions& current)
{
    PrintOptionsDialog dialog(current, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.options();
}

KeptTreeChoice QtDialogs::chooseKeptTree(const QList<KeptTreeRow>& rows)
{
    QDialog dialog(m_parent);
    dialog.setWindowTitle(tr("Recover Unsaved Tree"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(
        tr("Trees kept by editors that ended with unsaved changes, newest first:"), &dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("keptTrees"));
    label->setBuddy(list);
    for (const KeptTreeRow& row : rows) {
        // When, how many nodes, the first labels.
        const QString labels = row.firstLabels.join(QStringLiteral(", "));
        list->addItem(
            row.nodes == 1
                ? tr("%1, 1 node: %2").arg(row.written, labels)
                : tr("%1, %2 nodes: %3").arg(row.written, QString::number(row.nodes), labels));
    }
    list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* recover = buttons->addButton(tr("&Recover"), QDialogButtonBox::AcceptRole);
    QPushButton* discard = buttons->addButton(tr("&Discard"), QDialogButtonBox::DestructiveRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    recover->setDefault(true);
    KeptTreeChoice choice;
    QObject::connect(buttons, &QDialogButtonBox::clicked, &dialog, [&](QAbstractButton* button) {
        if (button == recover || button == discard) {
            choice.action = button == recover ? KeptTreeChoice::Recover : KeptTreeChoice::Discard;
            choice.row = list->currentRow();
            dialog.accept();
        } else {
            dialog.reject();
        }
    });
    QObject::connect(list, &QListWidget::itemActivated, recover, &QPushButton::click);
    layout->addWidget(label);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.resize(dialog.sizeHint().expandedTo(QSize(420, 240)));
    if (dialog.exec() != QDialog::Accepted || choice.row < 0)
        return {};
    return choice;
}

DialogOutcome QtDialogs::chooseFont(FontRequest& request)
{
    QFont font(request.family);
    if (request.pointSize > 0)
        font.setPointSizeF(request.pointSize);
    font.setBold(request.bold);
    font.setItalic(request.italic);
    font.setStrikeOut(request.strikeOut);
    font.setUnderline(request.underline);
    // The dialog lists real faces only: an alias such as "Sans Serif" opens on the face
    // that stands behind it.
    font.setFamily(QFontInfo(font).family());
    font.setStyleName(styleOf(font));

    QFontDialog dialog(font, m_parent);
    dialog.setWindowTitle(request.title);
    // What the dialog made of the font before the person touched it: it offers whole
    // sizes only, and may fall back to another style.
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return DialogOutcome::Cancelled;

    // Only what the person changed is taken over; the rest keeps its value.
    const QFont chosen = dialog.selectedFont();
    if (chosen.bold() != shown.bold())
        request.bold = chosen.bold();
    if (chosen.italic() != shown.italic())
        request.italic = chosen.italic();
    if (chosen.family() != shown.family())
        request.family = chosen.family();
    if (chosen.pointSizeF() != shown.pointSizeF())
        request.pointSize = static_cast<float>(chosen.pointSizeF());
    if (chosen.strikeOut() != shown.strikeOut())
        request.strikeOut = chosen.strikeOut();
    if (chosen.underline() != shown.underline())
        request.underline = chosen.underline();
    return DialogOutcome::Accepted;
}

namespace {

// While a task runs, the windows paint but take no clicks or keys, so that no other command
// runs in the middle of the one waiting for its task; its progress dialog takes them, and a
// window's close comes through (it cancels the task).
class InputBlocker final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
            case QEvent::ShortcutOverride:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                break;
            default:
                return false;
        }
        for (QObject* at = watched; at; at = at->parent()) {
            if (qobject_cast<QProgressDialog*>(at))
                return false;
        }
        return true;
    }
};

// What shows a task to the person: its progress dialog, once it has run a while.
class TaskShown final : public QObject {
public:
    TaskShown(const TaskRequest& request, TaskProgress& progress, QWidget* parent)
        : m_request(request), m_progress(progress), m_parent(parent)
    {
        m_due.setSingleShot(true);
        connect(&m_due, &QTimer::timeout, this, &TaskShown::showDialog);
        m_due.start(request.showAfter);
    }
    ~TaskShown() override { delete m_dialog; }

private:
    void showDialog()
    {
        constexpr int Steps = 1000;
        m_dialog =
            new QProgressDialog(m_request.label, QtDialogs::tr("Cancel"), 0, Steps, m_parent);
        m_dialog->setWindowTitle(m_request.title);
        // Not modal: a close of the window it belongs to must come through.
        m_dialog->setWindowModality(Qt::NonModal);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(0);
        connect(m_dialog, &QProgressDialog::canceled, this, [this] {
            m_progress.cancel();
            m_dialog->setCancelButton(nullptr);  // heard: the task stops at its next step
        });
        connect(&m_tick, &QTimer::timeout, this, [this] {
            const qint64 total = m_progress.total();
            if (total > 0 && m_dialog && !m_dialog->wasCanceled())
                m_dialog->setValue(int(std::min<qint64>(Steps, m_progress.done() * Steps / total)));
        });
        m_tick.start(50);
        m_dialog->show();
    }

    TaskRequest m_request;
    TaskProgress& m_progress;
    QPointer<QWidget> m_parent;
    QPointer<QProgressDialog> m_dialog;
    QTimer m_due;
    QTimer m_tick;
};

}  // namespace

void QtDialogs::taskStarting(ShownTask& task)
{
    task.shown = std::make_unique<TaskShown>(task.request, task.progress, m_parent);
    if (!m_inputBlocker) {
        m_inputBlocker = std::make_unique<InputBlocker>();
        QCoreApplication::instance()->installEventFilter(m_inputBlocker.get());
    }
}

void QtDialogs::taskEnded(ShownTask& /*task*/)
{
    if (!isTaskRunning())
        m_inputBlocker.reset();
}

void QtDialogs::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace quendle
