#include "qtdialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>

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
                                     tr("The folder \"%1\" does not exist.")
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

}  // namespace

MsgResult QtDialogs::MsgBox(const QString& prompt, MsgIcon icon, MsgButtons buttons,
                            const QString& title)
{
    const QMessageBox::Icon qtIcon = icon == MsgIcon::Information ? QMessageBox::Information
                                     : icon == MsgIcon::Question  ? QMessageBox::Question
                                                                  : QMessageBox::Warning;
    const QMessageBox::StandardButtons qtButtons =
        buttons == MsgButtons::Ok ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel;
    MessageBox box(qtIcon, title.isEmpty() ? ApplicationTitle() : title, prompt, qtButtons,
                   m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(buttons == MsgButtons::Ok ? QMessageBox::Ok : QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok ? MsgResult::Ok : MsgResult::Cancel;
}

QString QtDialogs::InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    QInputDialog box(m_parent);
    box.setWindowTitle(title.isEmpty() ? ApplicationTitle() : title);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

int QtDialogs::ShowOpen(CommonDialog& cdlg)
{
    return showFile(cdlg, false);
}

int QtDialogs::ShowSave(CommonDialog& cdlg)
{
    return showFile(cdlg, true);
}

int QtDialogs::showFile(CommonDialog& cdlg, bool save)
{
    FileDialog dialog(m_parent, cdlg.DialogTitle, cdlg.Flags & cdlOFNPathMustExist);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && (cdlg.Flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile
                                                                   : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     !save || !(cdlg.Flags & cdlOFNOverwritePrompt));
    const QStringList filters = nameFilters(cdlg.Filter);
    dialog.setNameFilters(filters);
    if (cdlg.FilterIndex >= 1 && cdlg.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[cdlg.FilterIndex - 1]);
    QString suffix = cdlg.DefaultExt;
    if (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!cdlg.FileName.isEmpty())
        dialog.selectFile(cdlg.FileName);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return cdlCancel;
    cdlg.FileName = QDir::toNativeSeparators(dialog.selectedFiles().first());
    cdlg.FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return 0;
}

int QtDialogs::ShowFont(CommonDialog& cdlg)
{
    QFont font(cdlg.FontName);
    if (cdlg.FontSize > 0)
        font.setPointSizeF(cdlg.FontSize);
    font.setBold(cdlg.FontBold);
    font.setItalic(cdlg.FontItalic);
    font.setStrikeOut(cdlg.FontStrikethru);
    font.setUnderline(cdlg.FontUnderline);
    // The dialog lists real faces only: an alias such as "Sans Serif" opens on the face
    // that stands behind it.
    font.setFamily(QFontInfo(font).family());

    QFontDialog dialog(font, m_parent);
    dialog.setWindowTitle(cdlg.DialogTitle);
    // What the dialog made of the font before the person touched it: it offers whole
    // sizes only, and may fall back to another style.
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return cdlCancel;

    // Only what the person changed is taken over; the rest keeps its value.
    const QFont chosen = dialog.selectedFont();
    if (chosen.bold() != shown.bold())
        cdlg.FontBold = chosen.bold();
    if (chosen.italic() != shown.italic())
        cdlg.FontItalic = chosen.italic();
    if (chosen.family() != shown.family())
        cdlg.FontName = chosen.family();
    if (chosen.pointSizeF() != shown.pointSizeF())
        cdlg.FontSize = static_cast<float>(chosen.pointSizeF());
    if (chosen.strikeOut() != shown.strikeOut())
        cdlg.FontStrikethru = chosen.strikeOut();
    if (chosen.underline() != shown.underline())
        cdlg.FontUnderline = chosen.underline();
    return 0;
}

void QtDialogs::SetBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace quendle
