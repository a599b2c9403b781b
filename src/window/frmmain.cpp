/*
 * Builds the main window and routes its input to handlers set from outside. The constructor makes
 * the widgets, then the menus, then the toolbar. Numbered menu items are entered in m_arrays by
 * group and index, and toolbar keys map to those same entries, so a menu choice, a shortcut and a
 * button press all end in runArray. Message boxes go through m_dialogs, which can be swapped at
 * run time. Layout is worked out in twips from the client widget's size and the two View marks,
 * and runs again when the client is resized or a mark is flipped.
 */
#include "frmmain.h"

#include "layout.h"
#include "qtdialogs.h"
#include "version.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

namespace quendle {

namespace {

// The client area of the window when it is built, in twips.
constexpr int InitialScaleWidth = 5055;
// At 15 twips a pixel the two sizes come to 337 by 225 pixels.
constexpr int InitialScaleHeight = 3375;

// The name is that of an icon in the program's Qt resources: "font" loads :/icons/font.svg.
QIcon picture(const char* name)
{
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
}

// Rounds to the nearest pixel: 22 twips give 1, 23 give 2.
int pixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ApplicationTitle());
    setWindowIcon(picture("quendle"));
    // The window starts with dialogs of its own, so m_dialogs is usable before setDialogs is ever
    // called.
    m_ownDialogs = std::make_unique<QtDialogs>(this);
    m_dialogs = m_ownDialogs.get();

    m_client = new QWidget(this);
    setCentralWidget(m_client);
    m_tree = new TreeView(m_client);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_toolbar = new ToolBar(m_client);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_status = new QLineEdit(QStringLiteral("Ready"), m_client);
    m_status->setObjectName(QStringLiteral("TextStatus"));
    m_status->setReadOnly(true);
    QPalette palette = m_status->palette();
    // The box only reports, so it takes the button colour in place of the background of a field
    // that can be typed in.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    m_status->setPalette(palette);
    // Form_Resize feeds this height into the layout; fixing it keeps it from drifting with earlier
    // geometry.
    m_status->setFixedHeight(m_status->sizeHint().height());

    buildMenus();
    buildToolbar();

    // first() and last() need a filled list, so this has to follow buildToolbar.
    setTabOrder(m_tree, m_toolbar->buttons().first());
    setTabOrder(m_toolbar->buttons().last(), m_status);
    m_tree->setFocus();

    connect(m_tree, &TreeView::MouseDown, this, &frmMain::TreeView1_MouseDown);
    connect(m_tree, &TreeView::ContextMenuKey, this,
            [this](const QPoint& at) { m_mnuNode->popup(at); });
    connect(m_tree, &TreeView::NodeClick, this, [this](int node) {
        if (m_onNodeClick)
            m_onNodeClick(node);
    });
    connect(m_toolbar, &ToolBar::ButtonClick, this, &frmMain::Toolbar1_ButtonClick);
    // Installed after buildMenus, because a resize of the client runs Form_Resize, which reads the
    // View actions made there.
    m_client->installEventFilter(this);

    // The menu bar takes its room from the window, so its height is added to leave the client its
    // full 225 pixels.
    resize(pixels(InitialScaleWidth), pixels(InitialScaleHeight) + menuBar()->sizeHint().height());
    // Without a screen the window is not moved. Subtracting the centre of rect() turns the middle
    // of the screen into the window's top left corner.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmMain::~frmMain() = default;

void frmMain::setDialogs(Dialogs* dialogs)
{
    // Null brings back the window's own dialogs. Only the pointer is kept, so an object passed in
    // must stay alive until it is replaced.
    m_dialogs = dialogs ? dialogs : m_ownDialogs.get();
}

QAction* frmMain::addItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                          const QString& name)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // Shortcuts belong to the window, so the tree's own keys never take them.
    action->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the window too lets its shortcut work without depending on the menu
    // that shows it.
    addAction(action);
    return action;
}

void frmMain::buildMenus()
{
    m_mnuNode = menuBar()->addMenu(tr("&Nodes"));
    m_mnuNode->setObjectName(QStringLiteral("mnuNode"));
    struct Entry {
        const char* caption;
        QKeySequence shortcut;
    };
    // The position here becomes the item's index: Append Node is 0, Change Node Parent is 5. The
    // toolbar routes name the first five by number and handlers are set by number, so reordering
    // the list would send both to the wrong command.
    const Entry nodeItems[] = {
        {"&Append Node", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"&Insert Node", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"&Delete Node", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"Add &Child Node", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"Clear &Tree View", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"Change Node &Parent", QKeySequence(Qt::CTRL | Qt::Key_P)},
    };
    auto addArrayItem = [this](QMenu* menu, MenuArray array, QList<QAction*>& items,
                               const Entry& entry, const char* name) {
        // The index is the group's size before the append, so the sixth node item gets 5 and the
        // object name mnuNodeMas(5).
        const int index = static_cast<int>(items.size());
        QAction* action = addItem(menu, tr(entry.caption), entry.shortcut,
                                  QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index));
        // The connection holds the group and index, not the handler, so a handler set or replaced
        // later is found when the item is chosen.
        connect(action, &QAction::triggered, this,
                [this, array, index] { runArray(array, index); });
        items.append(action);
        // The handler starts empty, and runArray does nothing for such an item until
        // setArrayHandler fills it.
        m_arrays[array].insert(index, ArrayItem{action, {}});
    };
    for (const Entry& entry : nodeItems)
        addArrayItem(m_mnuNode, MenuArray::Node, m_mnuNodeMas, entry, "mnuNodeMas");
    m_mnuNode->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    m_mnuNodeSave = addItem(m_mnuNode, tr("&Save tree view"), QKeySequence(Qt::CTRL | Qt::Key_S),
                            QStringLiteral("mnuNodeSave"));
    m_mnuNodeOpen = addItem(m_mnuNode, tr("&Open tree view"), QKeySequence(Qt::CTRL | Qt::Key_O),
                            QStringLiteral("mnuNodeOpen"));
    m_mnuNode->addSeparator()->setObjectName(QStringLiteral("mnuSep3"));
    // This call and the next append to one list, so expanding gets index 0 and collapsing index 1.
    addArrayItem(m_mnuNode, MenuArray::NodeExpand, m_mnuNodeExpandMas,
                 {"&Expand all nodes", QKeySequence(Qt::CTRL | Qt::Key_E)}, "mnuNodeExpandMas");
    addArrayItem(m_mnuNode, MenuArray::NodeExpand, m_mnuNodeExpandMas,
                 {"Co&llapse all nodes", QKeySequence(Qt::CTRL | Qt::Key_L)}, "mnuNodeExpandMas");
    m_mnuNode->addSeparator()->setObjectName(QStringLiteral("mnuSep4"));
    m_mnuExit = addItem(m_mnuNode, tr("E&xit"), {}, QStringLiteral("mnuExit"));

    m_mnuView = menuBar()->addMenu(tr("&View"));
    m_mnuView->setObjectName(QStringLiteral("mnuView"));
    m_mnuViewToolbar = addItem(m_mnuView, tr("&Toolbar"), {}, QStringLiteral("mnuViewToolbar"));
    m_mnuViewStatusbar =
        addItem(m_mnuView, tr("&Statusbar"), {}, QStringLiteral("mnuViewStatusbar"));
    // Checkable so the mark shows; the window flips it itself, as the toggle runs.
    for (QAction* toggle : {m_mnuViewToolbar, m_mnuViewStatusbar})
        toggle->setCheckable(true);

    m_mnuParams = menuBar()->addMenu(tr("&Params"));
    m_mnuParams->setObjectName(QStringLiteral("mnuParams"));
    addArrayItem(m_mnuParams, MenuArray::Params, m_mnuParamsMas, {"&Font...", {}}, "mnuParamsMas");

    m_mnuHelp = menuBar()->addMenu(tr("&?"));
    m_mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    m_mnuHelpF1 =
        addItem(m_mnuHelp, tr("&Call help"), QKeySequence(Qt::Key_F1), QStringLiteral("mnuHelpF1"));
    m_mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuSep2"));
    m_mnuAbout = addItem(m_mnuHelp, tr("&About"), QKeySequence(Qt::CTRL | Qt::Key_F1),
                         QStringLiteral("mnuAbout"));

    // The handler is looked up at each click, so it may be set after the menus are built; while it
    // is empty the item does nothing.
    connect(m_mnuNodeSave, &QAction::triggered, this, [this] {
        if (m_onSave)
            m_onSave();
    });
    connect(m_mnuNodeOpen, &QAction::triggered, this, [this] {
        if (m_onOpen)
            m_onOpen();
    });
    connect(m_mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    // The signal is triggered, not toggled: setChecked does not emit it, so the flip made inside
    // these slots cannot run them again.
    connect(m_mnuViewToolbar, &QAction::triggered, this, &frmMain::mnuViewToolbar_Click);
    connect(m_mnuViewStatusbar, &QAction::triggered, this, &frmMain::mnuViewStatusbar_Click);
    connect(m_mnuHelpF1, &QAction::triggered, this, &frmMain::mnuHelpF1_Click);
    connect(m_mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
}

void frmMain::buildToolbar()
{
    // The second argument is the button's key. It stays untranslated because Toolbar1_ButtonClick
    // compares it with fixed strings.
    m_toolbar->addButton(tr("Append"), QStringLiteral("Append Node"),
                         tr("Append Node As Last Node"), picture("append"));
    m_toolbar->addButton(tr("Insert"), QStringLiteral("Insert Node"),
                         tr("Insert Node Before Selected Node"), picture("insert"));
    m_toolbar->addButton(tr("Delete"), QStringLiteral("Delete Node"), tr("Delete Selected Node"),
                         picture("delete"));
    m_toolbar->addButton(tr("Add Child"), QStringLiteral("Add Child Node"), tr("Add Child Node"),
                         picture("addchild"));
    m_toolbar->addButton(tr("Clear"), QStringLiteral("Clear Tree View"), tr("Clear Tree View"),
                         picture("clear"));
    m_toolbar->addButton(tr("Font"), QStringLiteral("Font"), tr("Set Font"), picture("font"));
}

void frmMain::setArrayHandler(MenuArray array, int index, std::function<void()> handler)
{
    // The item must already have been entered by buildMenus. For an unknown index a debug build
    // stops at the assert, and a release build drops the handler.
    auto item = m_arrays[array].find(index);
    Q_ASSERT(item != m_arrays[array].end());
    if (item != m_arrays[array].end())
        item->handler = std::move(handler);
}

void frmMain::runArray(MenuArray array, int Index)
{
    const auto item = m_arrays[array].constFind(Index);
    if (item == m_arrays[array].constEnd()) {
        m_dialogs->MsgBox(tr("Unknown button"), MsgIcon::Warning, MsgButtons::Ok, tr("Error"));
        return;
    }
    // Toolbar buttons and direct calls arrive here without passing through the action, so its
    // disabled state has to be checked by hand.
    if (!item->action->isEnabled())
        return;
    if (item->handler)
        item->handler();
}

// Runs the item as a menu choice would, but without making the action emit triggered. The next two
// methods do the same for their groups.
void frmMain::mnuNodeMas_Click(int Index)
{
    runArray(MenuArray::Node, Index);
}

void frmMain::mnuNodeExpandMas_Click(int Index)
{
    runArray(MenuArray::NodeExpand, Index);
}

void frmMain::mnuParamsMas_Click(int Index)
{
    runArray(MenuArray::Params, Index);
}

void frmMain::Toolbar1_ButtonClick(const QString& Key)
{
    struct Route {
        const char* key;
        MenuArray array;
        int index;
    };
    // Each key pairs with a position in the groups filled by buildMenus: "Add Child Node" leads to
    // Node 3, the fourth entry of nodeItems. A change of order there has to be repeated here.
    static constexpr Route routes[] = {
        {"Append Node", MenuArray::Node, 0},     {"Insert Node", MenuArray::Node, 1},
        {"Delete Node", MenuArray::Node, 2},     {"Add Child Node", MenuArray::Node, 3},
        {"Clear Tree View", MenuArray::Node, 4}, {"Font", MenuArray::Params, 0},
    };
    for (const Route& route : routes) {
        if (Key == QLatin1String(route.key)) {
            runArray(route.array, route.index);
            return;
        }
    }
    m_dialogs->MsgBox(tr("Unknown button"), MsgIcon::Warning, MsgButtons::Ok, tr("Error"));
}

void frmMain::mnuViewToolbar_Click()
{
    // A triggered checkable action has flipped its mark already; a direct call flips it here.
    if (sender() != m_mnuViewToolbar)
        m_mnuViewToolbar->setChecked(!m_mnuViewToolbar->isChecked());
    // The mark is what decides whether the bar shows; Form_Resize reads it and gives the tree the
    // room or takes it back.
    Form_Resize();
}

void frmMain::mnuViewStatusbar_Click()
{
    // sender() is the action only when its own signal made the call; otherwise the mark has not
    // changed yet and is flipped here.
    if (sender() != m_mnuViewStatusbar)
        m_mnuViewStatusbar->setChecked(!m_mnuViewStatusbar->isChecked());
    Form_Resize();
}

void frmMain::mnuHelpF1_Click()
{
    m_dialogs->MsgBox(tr("Help not implemented, sorry..."), MsgIcon::Information, MsgButtons::Ok);
}

void frmMain::mnuAbout_Click()
{
    m_dialogs->MsgBox(QStringLiteral(QUENDLE_PRODUCT "\n" QUENDLE_COPYRIGHT), MsgIcon::Information,
                      MsgButtons::Ok, tr("About"));
}

void frmMain::mnuExit_Click()
{
    // close() sends a close event, so the unload handler runs just as it does when the user closes
    // the window.
    close();
}

void frmMain::TreeView1_MouseDown(int Button, int, double, double)
{
    // The coordinates passed in are ignored: popup wants a screen position, and the cursor
    // supplies it.
    if (Button == 2)
        m_mnuNode->popup(QCursor::pos());
}

double frmMain::ScaleWidth() const
{
    return m_client->width() * TwipsPerPixel;
}

double frmMain::ScaleHeight() const
{
    return m_client->height() * TwipsPerPixel;
}

void frmMain::Form_Resize()
{
    const double W = ScaleWidth();
    LayoutInput in;
    in.scaleWidth = W;
    in.scaleHeight = ScaleHeight();
    in.showToolbar = m_mnuViewToolbar->isChecked();
    in.showStatus = m_mnuViewStatusbar->isChecked();
    // The toolbar's height depends on its width, so it is sized first and its height read for the
    // layout afterwards.
    if (in.showToolbar) {
        const int width = pixels(W);
        m_toolbar->setGeometry(0, 0, width, m_toolbar->heightForWidth(width));
    }
    in.toolbarHeight = m_toolbar->height() * TwipsPerPixel;
    in.statusHeight = m_status->height() * TwipsPerPixel;

    const LayoutResult out = computeLayout(in);
    m_toolbar->setVisible(out.toolbar.has_value());
    m_status->setVisible(out.status.has_value());
    if (out.status)
        m_status->setGeometry(pixels(out.status->left), pixels(out.status->top),
                              pixels(out.status->width), pixels(out.status->height));
    // Without a place the tree stays as it is. In a client 800 twips high, a toolbar of 600 and a
    // status box of 300 would leave -100, so no place is given.
    if (out.tree)
        m_tree->Move(out.tree->left, out.tree->top, out.tree->width, out.tree->height);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The client's own resize is watched because the layout measures the client, not the window.
    // The event is still passed on, since returning true would keep it from the client.
    if (watched == m_client && event->type() == QEvent::Resize)
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // The handler runs while the widgets still exist, and it cannot hold the window open: the
    // event is accepted whatever it does.
    if (m_onUnload)
        m_onUnload();
    event->accept();
}

}  // namespace quendle
