// SPDX-License-Identifier: MIT
#include "window/mainwindow.h"

#include "dialogs/dialogs.h"
#include "interchange/formats.h"
#include "version.h"
#include "window/findbar.h"
#include "window/layout.h"
#include "window/pathbar.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace quendle {

namespace {

// The client area of the window when it is built, in twips.
constexpr int InitialClientWidth = 5055;
constexpr int InitialClientHeight = 3375;

bool isChecked(const QAction* action)
{
    return action && action->isChecked();
}

}  // namespace

MainWindow::MainWindow(Dialogs& dialogs, std::shared_ptr<Document> document, QWidget* parent)
    : QMainWindow(parent),
      m_dialogs(dialogs),
      m_document(document ? std::move(document) : std::make_shared<Document>())
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(applicationTitle());
    setWindowIcon(QIcon(QStringLiteral(":/icons/quendle.svg")));

    m_client = new QWidget(this);
    setCentralWidget(m_client);
    m_tree = new TreeView(m_document->model(), m_client);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_toolbar = new ToolBar(m_client);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_status = new QLineEdit(tr("Ready"), m_client);
    m_status->setObjectName(QStringLiteral("TextStatus"));
    m_status->setReadOnly(true);
    QPalette palette = m_status->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    m_status->setPalette(palette);
    m_status->setFixedHeight(m_status->sizeHint().height());
    m_where = new QLabel(m_status);
    m_where->setObjectName(QStringLiteral("StatusWhere"));
    m_where->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_whereDue.setSingleShot(true);
    m_whereDue.setInterval(0);
    connect(&m_whereDue, &QTimer::timeout, this, &MainWindow::showWhere);
    const auto due = [this] { updateWhere(); };
    TreeModel& model = m_document->model();
    connect(&model, &QAbstractItemModel::rowsInserted, this, due);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, due);
    connect(&model, &QAbstractItemModel::rowsMoved, this, due);
    connect(&model, &QAbstractItemModel::modelReset, this, due);
    connect(&model, &QAbstractItemModel::dataChanged, this, due);
    connect(&model, &QAbstractItemModel::layoutChanged, this, due);
    connect(&m_document->history(), &QUndoStack::cleanChanged, this, due);
    connect(m_document.get(), &Document::fileChanged, this, due);
    // What a change touched shows in the window the person last used.
    if (!m_document->actingView())
        m_document->setActingView(this);
    connect(m_document.get(), &Document::showRequested, this, [this](ChangeShown how, int node) {
        const QObject* acting = m_document->actingView();
        if (!acting || acting == this)
            m_tree->showChange(how, node);
    });
    m_findBar = new FindBar(*m_tree, m_client);
    m_titleDue.setSingleShot(true);
    m_titleDue.setInterval(0);
    connect(&m_titleDue, &QTimer::timeout, this, &MainWindow::updateTitle);
    m_pathBar = new PathBar(m_client);
    m_pathBar->hide();
    // A part of the path focuses there, as the Focus commands do: what waits settles first.
    connect(m_pathBar, &PathBar::partChosen, this, [this](int node) {
        act();
        emit treeCommandStarting(Settle::Everything);
        const int was = m_tree->topNode();
        m_tree->setTopNode(node);
        if (was != 0)
            m_tree->showChange(ChangeShown::Selected, was);
        m_tree->setFocus();
    });
    connect(m_tree, &TreeView::topChanged, this, &MainWindow::followTop);
    connect(m_tree, &TreeView::topLost, this, [this] {
        showStatus(
            tr("The node the window focused on is gone: it shows the nearest node "
               "above it that is left"));
    });
    // The current node, in the tree or in a find's list.
    const auto followCurrent = [this] {
        connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &MainWindow::updateWhere, Qt::UniqueConnection);
        updateWhere();
    };
    connect(m_tree, &TreeView::shownModelChanged, this, followCurrent);
    followCurrent();
    connect(m_findBar, &FindBar::shownChanged, this, &MainWindow::layoutControls);

    buildMenus();
    m_tree->setFocus();
    // The Window menus name the window by its file, and by its top as the title does.
    connect(m_document.get(), &Document::fileChanged, this, &MainWindow::nameChanged);
    connect(this, &QWidget::windowTitleChanged, this, &MainWindow::nameChanged);

    // The right button pops up the Nodes menu on its press; the menu key does the same.
    connect(m_tree, &TreeView::mousePressed, this, [this](Qt::MouseButtons buttons) {
        if (buttons == Qt::RightButton)
            menu(MenuId::Nodes)->popup(QCursor::pos());
    });
    connect(m_tree, &TreeView::contextMenuKeyPressed, this,
            [this](const QPoint& at) { menu(MenuId::Nodes)->popup(at); });
    m_client->installEventFilter(this);
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    setAcceptDrops(true);

    resize(pixels(InitialClientWidth),
           pixels(InitialClientHeight) + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow()
{
    // What the document tells as it goes, the where part no longer hears: its timer goes
    // before the document does.
    m_document->disconnect(this);
    m_document->model().disconnect(this);
    m_document->history().disconnect(this);
    m_whereDue.stop();
    m_titleDue.stop();
    if (m_document->actingView() == this)
        m_document->setActingView(nullptr);
    // The views go before the document whose model they show.
    delete m_client;
}

void MainWindow::followTop()
{
    updateTitle();
    updateWhere();
    layoutControls();
    // While a subtree shows, a rename or a move of its top or of a node above it shows in the
    // title and the path bar.
    // Changes in a row (a Replace All) are told once, when they are over.
    if (m_tree->topNode() != 0) {
        connect(&m_document->model(), &QAbstractItemModel::dataChanged, &m_titleDue,
                qOverload<>(&QTimer::start), Qt::UniqueConnection);
        connect(&m_document->model(), &QAbstractItemModel::rowsMoved, &m_titleDue,
                qOverload<>(&QTimer::start), Qt::UniqueConnection);
    }
}

void MainWindow::updateTitle()
{
    const int top = m_tree->topNode();
    m_pathBar->setPath(m_document->nodes(), top);
    if (top == 0) {
        setWindowTitle(applicationTitle());
        return;
    }
    setWindowTitle(tr("%1 \u2014 %2", "the top of the subtree a window shows, the program")
                       .arg(topLabel(), applicationTitle()));
}

void MainWindow::showStatus(const QString& text)
{
    m_status->setText(text);
    m_status->setCursorPosition(0);
}

void MainWindow::updateWhere()
{
    m_whereDue.start();
}

void MainWindow::showWhere()
{
    // Numbers as the system writes them; the C locale groups no digits.
    const QLocale system;
    const QLocale numbers = system.language() == QLocale::C ? QLocale(QLocale::English) : system;
    const QString path = m_document->filePath();
    WhereParts parts;
    parts.file = path.isEmpty() ? tr("Not saved") : QFileInfo(path).fileName();
    parts.modified = m_document->isModified();
    const int count = m_document->nodes().count();
    parts.count = count == 1 ? tr("1 node") : tr("%1 nodes").arg(numbers.toString(count));
    // With no current node, a focus names the node focused on.
    const int current = m_tree->nodeAt(m_tree->currentIndex());
    if (const int shown = current != 0 ? current : m_tree->topNode()) {
        // A chain may be as deep as the tree holds nodes: its top levels and its last ones
        // are what the part can show, and all it takes the time to write.
        constexpr int Top = 3;
        constexpr int Last = 8;
        std::vector<const Node*> chain;
        for (const Node* n = &m_document->nodes().item(shown); n->parent; n = n->parent)
            chain.push_back(n);
        std::reverse(chain.begin(), chain.end());
        QStringList labels;
        for (std::size_t level = 0; level < chain.size(); ++level) {
            if (level == Top && chain.size() > Top + Last + 1) {
                labels << QStringLiteral("\u2026");
                level = chain.size() - Last;
            }
            labels << chain[level]->text.left(TreeModel::MaxShownLength);
        }
        parts.path = labels.join(QStringLiteral(" \u203A "));
    }
    m_whereParts = parts;
    m_where->setToolTip(whereText(parts));
    if (!m_status->isHidden())
        placeWhere();
}

void MainWindow::placeWhere()
{
    // The where part stands in the status line's right end, in at most half of it, so the
    // status box's message keeps the other half; the line edit's text margin keeps the
    // message clear of the part. What does not fit goes as fitWhere says, the count last.
    // The blanks around the part's text are kept here, not as the label's contents margins,
    // which the label's frame sets anew whenever the style is applied to it.
    constexpr int Before = 8;  // between the message and the part
    constexpr int After = 4;   // between the part and the line's right edge
    const int lineWidth = m_status->width();
    const int most = lineWidth / 2;
    const QFontMetrics metrics = m_where->fontMetrics();
    const QString shown =
        fitWhere(m_whereParts, most - Before - After,
                 [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
    m_where->setText(shown);
    const int textWidth = shown.isEmpty() ? 0 : metrics.horizontalAdvance(shown);
    m_where->setVisible(textWidth > 0);
    m_where->setGeometry(lineWidth - After - textWidth, 0, textWidth, m_status->height());
    m_status->setTextMargins(0, 0, textWidth > 0 ? Before + textWidth + After : 0, 0);
    m_status->setCursorPosition(0);  // what a message says first is what matters
}

double MainWindow::clientWidthTwips() const
{
    return m_client->width() * TwipsPerPixel;
}

double MainWindow::clientHeightTwips() const
{
    return m_client->height() * TwipsPerPixel;
}

void MainWindow::layoutControls()
{
    const double width = clientWidthTwips();
    LayoutInput in;
    in.scaleWidth = width;
    in.scaleHeight = clientHeightTwips();
    in.showToolbar = isChecked(action(CommandId::ShowToolbar));
    in.showStatus = isChecked(action(CommandId::ShowStatusBar));
    if (in.showToolbar) {
        const int pixelWidth = pixels(width);
        m_toolbar->setGeometry(0, 0, pixelWidth, m_toolbar->heightForWidth(pixelWidth));
    }
    in.toolbarHeight = m_toolbar->height() * TwipsPerPixel;
    in.statusHeight = m_status->height() * TwipsPerPixel;
    in.showFindBar = m_findBar->isOpen();
    if (in.showFindBar)
        m_findBar->fitWidth(pixels(width));
    in.findBarHeight = m_findBar->height() * TwipsPerPixel;
    in.showPathBar = m_tree->topNode() != 0;
    in.pathBarHeight = m_pathBar->height() * TwipsPerPixel;

    const LayoutResult out = computeLayout(in);
    m_toolbar->setVisible(out.toolbar.has_value());
    m_status->setVisible(out.status.has_value());
    if (out.status) {
        m_status->setGeometry(pixels(out.status->left), pixels(out.status->top),
                              pixels(out.status->width), pixels(out.status->height));
        placeWhere();
    }
    if (out.findBar)
        m_findBar->setGeometry(pixels(out.findBar->left), pixels(out.findBar->top),
                               pixels(out.findBar->width), pixels(out.findBar->height));
    m_pathBar->setVisible(out.pathBar.has_value());
    if (out.pathBar)
        m_pathBar->setGeometry(pixels(out.pathBar->left), pixels(out.pathBar->top),
                               pixels(out.pathBar->width), pixels(out.pathBar->height));
    if (out.tree)
        m_tree->setGeometry(pixels(out.tree->left), pixels(out.tree->top), pixels(out.tree->width),
                            pixels(out.tree->height));
}

void MainWindow::act()
{
    m_document->setActingView(this);
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        act();
        emit activated();
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        layoutControls();
    // A click, a key or a drop in the tree: what it changes shows here.
    switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Drop:
            if (watched == m_tree || watched == m_tree->viewport())
                act();
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

namespace {

// The file a drop carries: one local file that is a tree file or a file Import reads by its
// extension, else nothing.
QString droppedTreeFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    const QFileInfo info(path);
    // Tree files open; the files Import reads by their extension are imported.
    static const QStringList Taken = droppedExtensions();
    if (info.isDir() || !Taken.contains(info.suffix(), Qt::CaseInsensitive))
        return {};
    return QDir::toNativeSeparators(path);
}

// A file dropped from a file manager is read, never taken: the drop is a copy (or a link
// where only that is offered), so that a file manager that honours the action keeps the file.
bool takeFileAsCopy(QDropEvent& event)
{
    if (droppedTreeFile(event.mimeData()).isEmpty())
        return false;
    const Qt::DropActions offered = event.possibleActions();
    if (offered & Qt::CopyAction)
        event.setDropAction(Qt::CopyAction);
    else if (offered & Qt::LinkAction)
        event.setDropAction(Qt::LinkAction);
    else
        return false;
    event.accept();
    return true;
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!takeFileAsCopy(*event))
        event->ignore();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (!takeFileAsCopy(*event))
        event->ignore();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QString path = droppedTreeFile(event->mimeData());
    if (!takeFileAsCopy(*event)) {
        event->ignore();
        return;
    }
    // The boxes of Open come after the drop has ended, so the file manager is not held.
    QMetaObject::invokeMethod(
        this, [this, path] { emit fileDropped(path); }, Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_dialogs.isTaskRunning()) {
        // The task is asked to stop, and the window closes once its command has carried on:
        // the close is never lost, nor does it pull the tree from under the task.
        m_closeAfterTask = true;
        m_dialogs.cancelTasks();
        event->ignore();
        return;
    }
    if (m_onClose && !m_onClose()) {
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

void MainWindow::tasksEnded()
{
    if (std::exchange(m_closeAfterTask, false))
        close();
}

}  // namespace quendle
