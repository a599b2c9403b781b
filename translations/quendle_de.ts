<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>quendle::ClipboardTree</name>
    <message>
        <location filename="../src/interchange/clipboardtree.cpp" line="+154"/>
        <source>The tree on the clipboard is damaged (line %1: %2).</source>
        <translation>Der Baum in der Zwischenablage ist beschädigt (Zeile %1: %2).</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>The clipboard does not hold a Quendle tree.</source>
        <translation>Die Zwischenablage enthält keinen Quendle-Baum.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The tree on the clipboard is damaged: it is not valid UTF-8.</source>
        <translation>Der Baum in der Zwischenablage ist beschädigt: Er ist kein gültiges UTF-8.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>no version of the form</source>
        <translation>keine Version des Formats</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The clipboard holds a tree in form %1, which this version of Quendle cannot read.</source>
        <translation>Die Zwischenablage enthält einen Baum im Format %1, das diese Version von Quendle nicht lesen kann.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>no number of nodes</source>
        <translation>keine Anzahl der Knoten</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>more nodes than the first line says</source>
        <translation>mehr Knoten, als die erste Zeile angibt</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>no depth</source>
        <translation>keine Tiefe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>deeper than one below the node before</source>
        <translation>mehr als eine Ebene tiefer als der Knoten davor</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>a broken label</source>
        <translation>eine beschädigte Beschriftung</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 of %2 nodes</source>
        <translation>%1 von %2 Knoten</translation>
    </message>
</context>
<context>
    <name>quendle::CommandLine</name>
    <message>
        <location filename="../src/app/commandline.cpp" line="+124"/>
        <source>An editor of trees of short text labels.</source>
        <translation>Ein Editor für Bäume aus kurzen Textbeschriftungen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Show this help and end.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Show the version and end.</source>
        <translation>Die Version anzeigen und beenden.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>file</source>
        <extracomment>The argument&apos;s name in the list of arguments, as the usage line names it.</extracomment>
        <translation>Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A tree file (.nod) to open. After &quot;--&quot; a name that begins with &quot;-&quot; is a file too.</source>
        <translation>Eine zu öffnende Baumdatei (.nod). Nach „--“ ist auch ein Name, der mit „-“ beginnt, eine Datei.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Usage: quendle [options] [file]</source>
        <extracomment>&quot;quendle&quot; is the program&apos;s name as it is typed.</extracomment>
        <translation>Aufruf: quendle [Optionen] [Datei]</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
</context>
<context>
    <name>quendle::CommandPart</name>
    <message>
        <location filename="../src/commands/commandpart.cpp" line="+62"/>
        <location filename="../src/commands/parentchange.cpp" line="+41"/>
        <source>No node selected</source>
        <translation>Kein Knoten ausgewählt</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No nodes in tree view</source>
        <translation>Keine Knoten in der Baumansicht</translation>
    </message>
    <message>
        <location filename="../src/commands/waiting.cpp" line="+99"/>
        <source>Delete Node</source>
        <translation>Knoten löschen</translation>
    </message>
</context>
<context>
    <name>quendle::Commands</name>
    <message>
        <location filename="../src/commands/parentchange.cpp" line="+69"/>
        <source>Click the new parent of %1 nodes — Escape gives up</source>
        <translation>Klicken Sie auf den neuen übergeordneten Knoten der %1 Knoten – Esc bricht ab</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Click the new parent of “%1” — Escape gives up</source>
        <translation>Klicken Sie auf den neuen übergeordneten Knoten von „%1“ – Esc bricht ab</translation>
    </message>
    <message>
        <location filename="../src/commands/editcommands.cpp" line="+397"/>
        <source>%1 %2</source>
        <comment>Undo or Redo, then the step</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../src/commands/recoverycommands.cpp" line="+70"/>
        <source>The unsaved tree cannot be kept for recovery: %1</source>
        <translation>Der ungespeicherte Baum kann nicht zur Wiederherstellung aufbewahrt werden: %1</translation>
    </message>
</context>
<context>
    <name>quendle::Dialogs</name>
    <message>
        <location filename="../src/dialogs/dialogs.cpp" line="+10"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>quendle::EditCommands</name>
    <message>
        <location filename="../src/commands/editcommands.cpp" line="-372"/>
        <source>Enter Node Name:</source>
        <translation>Name des Knotens:</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+154"/>
        <source>Add Node</source>
        <translation>Knoten hinzufügen</translation>
    </message>
    <message>
        <location line="-139"/>
        <source>Rename Node</source>
        <translation>Knoten umbenennen</translation>
    </message>
    <message>
        <location line="-29"/>
        <location line="+37"/>
        <location line="+19"/>
        <location line="+113"/>
        <source>New Node</source>
        <translation>Neuer Knoten</translation>
    </message>
    <message>
        <location line="-131"/>
        <location line="+2"/>
        <source>Append Node</source>
        <translation>Knoten anhängen</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Insert Node</source>
        <translation>Knoten einfügen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Add Child Node</source>
        <translation>Unterknoten hinzufügen</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Selected node will be delete. Continue ?</source>
        <translation>Der ausgewählte Knoten wird gelöscht. Fortfahren?</translation>
    </message>
    <message>
        <location line="-10"/>
        <location line="+3"/>
        <source>Delete Node</source>
        <translation>Knoten löschen</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Tree view control will be clear. Continue ?</source>
        <translation>Die Baumansicht wird geleert. Fortfahren?</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+6"/>
        <location line="+3"/>
        <source>Clear Tree View</source>
        <translation>Baumansicht leeren</translation>
    </message>
    <message>
        <location filename="../src/commands/editmoves.cpp" line="+84"/>
        <source>Move Up</source>
        <translation>Nach oben verschieben</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Move Down</source>
        <translation>Nach unten verschieben</translation>
    </message>
    <message>
        <location line="-64"/>
        <location line="+69"/>
        <source>Move In</source>
        <translation>Nach innen verschieben</translation>
    </message>
    <message>
        <location filename="../src/commands/editcommands.cpp" line="-20"/>
        <source>Delete %1 selected nodes?</source>
        <translation>%1 ausgewählte Knoten löschen?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Delete %1 selected nodes and the node under them?</source>
        <translation>%1 ausgewählte Knoten und den Knoten darunter löschen?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Delete %1 selected nodes and the %2 nodes under them?</source>
        <translation>%1 ausgewählte Knoten und die %2 Knoten darunter löschen?</translation>
    </message>
    <message>
        <location filename="../src/commands/editmoves.cpp" line="-69"/>
        <location line="+74"/>
        <source>Move Out</source>
        <translation>Nach außen verschieben</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+6"/>
        <location line="+13"/>
        <location line="+5"/>
        <location line="+12"/>
        <source>Move Node</source>
        <translation>Knoten verschieben</translation>
    </message>
    <message>
        <location filename="../src/commands/editcommands.cpp" line="+102"/>
        <source>Sort A to Z</source>
        <translation>Von A bis Z sortieren</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sort Z to A</source>
        <translation>Von Z bis A sortieren</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Sort Subtree</source>
        <translation>Teilbaum sortieren</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sort Subtree Z to A</source>
        <translation>Teilbaum Z bis A sortieren</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>1 label changed</source>
        <translation>1 Beschriftung geändert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 labels changed</source>
        <translation>%1 Beschriftungen geändert</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+3"/>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
</context>
<context>
    <name>quendle::ExchangeCommands</name>
    <message>
        <location filename="../src/commands/exchangecommands.cpp" line="+108"/>
        <source>1 label held a backslash &quot;\&quot;, which the tree file uses to separate the names of a node and its parents: each now holds &quot;＼&quot; in its place.</source>
        <translation>1 Beschriftung enthielt einen Backslash „\“, mit dem die Baumdatei die Namen eines Knotens und seiner übergeordneten Knoten trennt: An seiner Stelle steht nun jeweils „＼“.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 labels held a backslash &quot;\&quot;, which the tree file uses to separate the names of a node and its parents: each now holds &quot;＼&quot; in its place.</source>
        <translation>%1 Beschriftungen enthielten einen Backslash „\“, mit dem die Baumdatei die Namen eines Knotens und seiner übergeordneten Knoten trennt: An seiner Stelle steht nun jeweils „＼“.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Nothing to paste: the clipboard&apos;s HTML holds no text</source>
        <translation>Nichts einzufügen: Das HTML der Zwischenablage enthält keinen Text</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Paste as Child</source>
        <translation>Als Unterknoten einfügen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Drop</source>
        <translation>Ablegen</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+99"/>
        <location line="+6"/>
        <location line="+2"/>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <location line="-84"/>
        <source>Importing</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Reading %1…</source>
        <translation>%1 wird gelesen …</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+6"/>
        <source>Cannot import %1: %2.</source>
        <translation>%1 kann nicht importiert werden: %2.</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>it is not a file</source>
        <translation>es ist keine Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no such file</source>
        <translation>die Datei gibt es nicht</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>There is not enough memory to import %1.</source>
        <translation>Zum Importieren von %1 ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>There is not enough memory to print the tree.</source>
        <translation>Zum Drucken des Baums ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Cannot import %1: %2</source>
        <translation>%1 kann nicht importiert werden: %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The file holds no nodes</source>
        <translation>Die Datei enthält keine Knoten</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <location line="+28"/>
        <location line="+33"/>
        <source>There is not enough memory to export the tree.</source>
        <translation>Zum Exportieren des Baums ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <location line="-28"/>
        <source>Exporting</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Writing %1…</source>
        <translation>%1 wird geschrieben …</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>the file cannot be created</source>
        <translation>die Datei kann nicht angelegt werden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the disk is full or the file is too large</source>
        <translation>der Datenträger ist voll oder die Datei ist zu groß</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>cancelled</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the new file could not replace the old one</source>
        <translation>die neue Datei konnte die alte nicht ersetzen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cannot export to %1: %2; a file that was there is left as it was.</source>
        <translation>Export nach %1 nicht möglich: %2; eine vorhandene Datei bleibt unverändert.</translation>
    </message>
</context>
<context>
    <name>quendle::ExchangeFormats</name>
    <message>
        <location filename="../src/interchange/formats.cpp" line="+19"/>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Tree view files</source>
        <translation>Baumansicht-Dateien</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>OPML files</source>
        <translation>OPML-Dateien</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Markdown files</source>
        <translation>Markdown-Dateien</translation>
    </message>
    <message>
        <location line="-16"/>
        <location line="+27"/>
        <source>Text files</source>
        <translation>Textdateien</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Web page</source>
        <translation>Webseite</translation>
    </message>
</context>
<context>
    <name>quendle::FileCommands</name>
    <message>
        <location filename="../src/commands/filecommands.cpp" line="+59"/>
        <source>Save tree view</source>
        <translation>Baumansicht speichern</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Save as: %1</source>
        <translation>Speichern unter: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+13"/>
        <source>There is not enough memory to save the tree.</source>
        <translation>Zum Speichern des Baums ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Saving</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Writing %1…</source>
        <translation>%1 wird geschrieben …</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Save complete</source>
        <translation>Speichern abgeschlossen</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+43"/>
        <source>Open tree view</source>
        <translation>Baumansicht öffnen</translation>
    </message>
    <message>
        <location line="-38"/>
        <source>File is: %1
Open file ?</source>
        <translation>Datei: %1
Datei öffnen?</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Opening</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Reading %1…</source>
        <translation>%1 wird gelesen …</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>File is opened
Expand all nodes ?</source>
        <translation>Die Datei ist geöffnet.
Alle Knoten aufklappen?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>There is not enough memory to open &quot;%1&quot;.</source>
        <translation>Zum Öffnen von „%1“ ist nicht genug Speicher frei.</translation>
    </message>
</context>
<context>
    <name>quendle::FindBar</name>
    <message>
        <location filename="../src/window/findbar.cpp" line="+31"/>
        <source>No matches</source>
        <translation>Keine Treffer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 match</source>
        <translation>1 Treffer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 matches</source>
        <translation>%1 Treffer</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Find:</source>
        <translation>Suchen:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Close the find and show the whole tree</source>
        <translation>Suche schließen und den ganzen Baum zeigen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Replace with:</source>
        <translation>Ersetzen durch:</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../src/window/findbar_replace.cpp" line="+24"/>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Replace in the selected match, then go on to the next</source>
        <translation>Im ausgewählten Treffer ersetzen, dann zum nächsten gehen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Replace &amp;All</source>
        <translation>Alle erse&amp;tzen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Replace in every match, as one step</source>
        <translation>In allen Treffern ersetzen, als ein Schritt</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Whole words</source>
        <translation>Nur ganze &amp;Wörter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Regular e&amp;xpression</source>
        <translation>Regulärer A&amp;usdruck</translation>
    </message>
    <message>
        <location line="+163"/>
        <source>Bad regular expression at %1: %2</source>
        <translation>Ungültiger regulärer Ausdruck an Stelle %1: %2</translation>
    </message>
    <message>
        <location filename="../src/window/findbar_replace.cpp" line="+9"/>
        <source>Replace All</source>
        <translation>Alle ersetzen</translation>
    </message>
</context>
<context>
    <name>quendle::IndentedText</name>
    <message>
        <location filename="../src/interchange/indentedtext.cpp" line="+229"/>
        <source>the file begins as UTF-16 text but holds bytes that are no UTF-16.</source>
        <translation>die Datei beginnt als UTF-16-Text, enthält aber Bytes, die kein UTF-16 sind.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the file holds no text: byte %1 is a NUL, which no text file holds.</source>
        <translation>die Datei enthält keinen Text: Byte %1 ist ein NUL, das keine Textdatei enthält.</translation>
    </message>
</context>
<context>
    <name>quendle::MainWindow</name>
    <message>
        <location filename="../src/commands/commandtable.cpp" line="+40"/>
        <source>&amp;Append Node</source>
        <translation>Knoten &amp;anhängen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Append</source>
        <translation>Anhängen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Append Node As Last Node</source>
        <translation>Knoten als letzten anhängen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Insert Node</source>
        <translation>Knoten &amp;einfügen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Insert Node Before Selected Node</source>
        <translation>Knoten vor dem ausgewählten einfügen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Delete Node</source>
        <translation>Knoten &amp;löschen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete Selected Node</source>
        <translation>Ausgewählten Knoten löschen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Add &amp;Child Node</source>
        <translation>&amp;Unterknoten hinzufügen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Add Child</source>
        <translation>Unterknoten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add Child Node</source>
        <translation>Unterknoten hinzufügen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Clear &amp;Tree View</source>
        <translation>Baumansicht lee&amp;ren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Clear Tree View</source>
        <translation>Baumansicht leeren</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Change Node &amp;Parent</source>
        <translation>&amp;Übergeordneten Knoten ändern</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Save tree view</source>
        <translation>Baumansicht &amp;speichern</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Open tree view</source>
        <translation>Baumansicht &amp;öffnen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Clear Recent Files</source>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;New Window</source>
        <translation>&amp;Neues Fenster</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open in New &amp;Window</source>
        <translation>In neuem &amp;Fenster öffnen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>I&amp;mport...</source>
        <translation>I&amp;mportieren …</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Export to &amp;File...</source>
        <translation>In Datei e&amp;xportieren …</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken …</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Printin&amp;g Options...</source>
        <translation>Dru&amp;ckoptionen …</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Expand all nodes</source>
        <translation>Alle Knoten auf&amp;klappen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Co&amp;llapse all nodes</source>
        <translation>Alle Knoten &amp;zuklappen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Expand S&amp;ubtree</source>
        <translation>&amp;Teilbaum aufklappen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Collapse Su&amp;btree</source>
        <translation>Te&amp;ilbaum zuklappen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Re&amp;do</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Reco&amp;ver Unsaved Tree</source>
        <translation>Ungespeicherten Baum wieder&amp;herstellen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paste as C&amp;hild</source>
        <translation>Als &amp;Unterknoten einfügen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Dup&amp;licate</source>
        <translation>Dup&amp;lizieren</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>New Node &amp;After</source>
        <translation>Neuer Knoten &amp;danach</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>New Node &amp;Before</source>
        <translation>Neuer Knoten da&amp;vor</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>New Child &amp;Node</source>
        <translation>Neuer Unterk&amp;noten</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Move &amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Move &amp;In</source>
        <translation>Nach &amp;innen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Move &amp;Out</source>
        <translation>Nach &amp;außen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Children &amp;A to Z</source>
        <translation>Unterknoten &amp;A bis Z</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Children &amp;Z to A</source>
        <translation>Unterknoten &amp;Z bis A</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Whole S&amp;ubtree A to Z</source>
        <translation>Ganzer &amp;Teilbaum A bis Z</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Whole Subtree Z t&amp;o A</source>
        <translation>Ganzer Teil&amp;baum Z bis A</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen …</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Replace...</source>
        <translation>Erse&amp;tzen …</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Complete Change of Parent</source>
        <translation>Wechsel des übergeordneten Knotens abschließen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cancel Change of Parent</source>
        <translation>Wechsel des übergeordneten Knotens abbrechen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Toolbar</source>
        <translation>&amp;Werkzeugleiste</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Statusbar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Focus on Node</source>
        <translation>Auf Knoten &amp;fokussieren</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Focus &amp;Out</source>
        <translation>Fokus eine Ebene &amp;höher</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Show &amp;Whole Tree</source>
        <translation>&amp;Ganzen Baum zeigen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Font...</source>
        <translation>&amp;Schriftart …</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Set Font</source>
        <translation>Schriftart festlegen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Call help</source>
        <translation>&amp;Hilfe aufrufen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;About</source>
        <translation>&amp;Über</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_commands.cpp" line="+20"/>
        <source>&amp;Nodes</source>
        <translation>&amp;Knoten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Params</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>W&amp;indow</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;?</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;Move</source>
        <translation>Verschie&amp;ben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open &amp;Recent</source>
        <translation>Zuletzt &amp;geöffnet</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Sort</source>
        <translation>S&amp;ortieren</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="+57"/>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>The node the window focused on is gone: it shows the nearest node above it that is left</source>
        <translation>Der Knoten, auf den das Fenster fokussiert war, ist nicht mehr da: Es zeigt den nächsten verbliebenen Knoten darüber</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>%1 — %2</source>
        <comment>the top of the subtree a window shows, the program</comment>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <location line="+22"/>
        <location filename="../src/window/windowlist.cpp" line="+32"/>
        <source>Not saved</source>
        <translation>Nicht gespeichert</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>1 node</source>
        <translation>1 Knoten</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 nodes</source>
        <translation>%1 Knoten</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_commands.cpp" line="+86"/>
        <source>Unknown button</source>
        <translation>Unbekannte Schaltfläche</translation>
    </message>
    <message>
        <location filename="../src/window/windowlist.cpp" line="+6"/>
        <source>%1 — %2</source>
        <comment>a window&apos;s file, the top of the subtree it shows</comment>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 (%2)</source>
        <comment>a window&apos;s name, its place among the windows of that name</comment>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>quendle::Nodes</name>
    <message>
        <location filename="../src/tree/nodes.cpp" line="+175"/>
        <source>The tree cannot hold more than %1 nodes.</source>
        <translation>Der Baum kann nicht mehr als %1 Knoten enthalten.</translation>
    </message>
    <message>
        <location filename="../src/tree/nodes_rules.cpp" line="+35"/>
        <source>A node name cannot hold a backslash &quot;\&quot;: the tree file uses it to separate the names of a node and its parents.</source>
        <translation>Ein Knotenname darf keinen Backslash „\“ enthalten: Die Baumdatei trennt damit die Namen eines Knotens und seiner übergeordneten Knoten.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>A node cannot be moved under itself or one of its descendants.</source>
        <translation>Ein Knoten kann nicht unter sich selbst oder einen seiner Nachfahren verschoben werden.</translation>
    </message>
    <message>
        <location filename="../src/tree/treelimits.cpp" line="+61"/>
        <source>The tree cannot be more than %1 levels deep.</source>
        <translation>Der Baum kann nicht mehr als %1 Ebenen tief sein.</translation>
    </message>
</context>
<context>
    <name>quendle::Opml</name>
    <message>
        <location filename="../src/interchange/opml.cpp" line="+62"/>
        <source>line %1, column %2</source>
        <translation>Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <location line="+226"/>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>An element on line %1 has more than %2 attributes; an outline needs a handful, so Quendle does not read it.</source>
        <translation>Ein Element in Zeile %1 hat mehr als %2 Attribute; eine Gliederung braucht nur wenige, daher liest Quendle es nicht.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The file declares a document type (%1); an OPML file has none, so Quendle does not read it.</source>
        <translation>Die Datei deklariert einen Dokumenttyp (%1); eine OPML-Datei hat keinen, daher liest Quendle sie nicht.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The file&apos;s top element is &lt;%1&gt;, not &lt;opml&gt; (%2).</source>
        <translation>Das oberste Element der Datei ist &lt;%1&gt;, nicht &lt;opml&gt; (%2).</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>The file is not well-formed XML (%1): %2</source>
        <translation>Die Datei ist kein wohlgeformtes XML (%1): %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The line holds the character %1, which XML does not allow.</source>
        <translation>Die Zeile enthält das Zeichen %1, das XML nicht erlaubt.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The file has no &lt;body&gt; inside &lt;opml&gt;, so it holds no outline (&lt;opml&gt; ends at %1).</source>
        <translation>Die Datei hat kein &lt;body&gt; in &lt;opml&gt; und enthält daher keine Gliederung (&lt;opml&gt; endet bei %1).</translation>
    </message>
</context>
<context>
    <name>quendle::Outline</name>
    <message>
        <location filename="../src/interchange/outline.cpp" line="+24"/>
        <source>The outline holds more than %1 nodes; a tree cannot hold more.</source>
        <translation>Die Gliederung enthält mehr als %1 Knoten; mehr kann ein Baum nicht enthalten.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The outline is more than %1 levels deep; a tree cannot be deeper.</source>
        <translation>Die Gliederung ist mehr als %1 Ebenen tief; tiefer kann ein Baum nicht sein.</translation>
    </message>
</context>
<context>
    <name>quendle::ParentChange</name>
    <message>
        <location filename="../src/commands/parentchange.cpp" line="-96"/>
        <source>Will click mouse for select new parent node. Continue ?</source>
        <translation>Klicken Sie danach mit der Maus auf den neuen übergeordneten Knoten. Fortfahren?</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>The node chosen to be moved is no longer in the tree.</source>
        <translation>Der zum Verschieben gewählte Knoten ist nicht mehr im Baum.</translation>
    </message>
    <message>
        <location line="+18"/>
        <location line="+6"/>
        <source>Change Node Parent</source>
        <translation>Übergeordneten Knoten ändern</translation>
    </message>
</context>
<context>
    <name>quendle::PathBar</name>
    <message>
        <location filename="../src/window/pathbar.cpp" line="+43"/>
        <source>Whole tree</source>
        <translation>Ganzer Baum</translation>
    </message>
</context>
<context>
    <name>quendle::PrintOptionsDialog</name>
    <message>
        <location filename="../src/dialogs/printoptionsdialog.cpp" line="+54"/>
        <source>Print Options</source>
        <translation>Druckoptionen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>What to print (and export as PDF)</source>
        <translation>Was gedruckt wird (auch als PDF exportiert)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;What the window shows</source>
        <translation>Was das &amp;Fenster zeigt</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The w&amp;hole tree</source>
        <translation>Der &amp;ganze Baum</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The &amp;selected branches</source>
        <translation>Die ausgewählten &amp;Zweige</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>What to export (web page, OPML, Markdown, text)</source>
        <translation>Was exportiert wird (Webseite, OPML, Markdown, Text)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Wh&amp;at the window shows</source>
        <translation>&amp;Was das Fenster zeigt</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The whole &amp;tree</source>
        <translation>Der ganze &amp;Baum</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The selected &amp;branches</source>
        <translation>Die ausgewä&amp;hlten Zweige</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Page of Print and PDF</source>
        <translation>Seite für Druck und PDF</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Pa&amp;per:</source>
        <translation>&amp;Papier:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>O&amp;rientation:</source>
        <translation>&amp;Ausrichtung:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Margins, every side:</source>
        <translation>&amp;Ränder, jede Seite:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Footer of each page</source>
        <translation>Fußzeile jeder Seite</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The tree file&apos;s &amp;name</source>
        <translation>&amp;Name der Baumdatei</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Page n&amp;umbers</source>
        <translation>S&amp;eitenzahlen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Web page</source>
        <translation>Webseite</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Open as the window shows them</source>
        <translation>Offen, wie das Fenster sie zeigt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All closed</source>
        <translation>Alle geschlossen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Folds:</source>
        <translation>&amp;Klappbereiche:</translation>
    </message>
</context>
<context>
    <name>quendle::QtDialogs</name>
    <message>
        <location filename="../src/dialogs/qtdialogs.cpp" line="+54"/>
        <source>The folder &quot;%1&quot; does not exist.</source>
        <translation>Den Ordner „%1“ gibt es nicht.</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Save &amp;As…</source>
        <translation>Speichern &amp;unter …</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Recover Unsaved Tree</source>
        <translation>Ungespeicherten Baum wiederherstellen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Trees kept by editors that ended with unsaved changes, newest first:</source>
        <translation>Bäume aus Editoren, die mit ungespeicherten Änderungen endeten, die neuesten zuerst:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1, 1 node: %2</source>
        <translation>%1, 1 Knoten: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, %2 nodes: %3</source>
        <translation>%1, %2 Knoten: %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Recover</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <location line="+113"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>quendle::RecoveryCommands</name>
    <message>
        <location filename="../src/commands/recoverycommands.cpp" line="-35"/>
        <source>1 node</source>
        <translation>1 Knoten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 nodes</source>
        <translation>%1 Knoten</translation>
    </message>
    <message>
        <location line="+95"/>
        <source>The unsaved tree is kept in %1: the usual folder cannot be written</source>
        <translation>Der ungespeicherte Baum wird in %1 aufbewahrt: In den üblichen Ordner kann nicht geschrieben werden</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Edit → Recover Unsaved Tree</source>
        <extracomment>The menu and its item that recover a tree, as the menus name them.</extracomment>
        <translation>Bearbeiten → Ungespeicherten Baum wiederherstellen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>An unsaved tree from %1, %2, can be recovered: %3</source>
        <translation>Ein ungespeicherter Baum (%1, %2) kann wiederhergestellt werden: %3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 unsaved trees can be recovered: %2</source>
        <translation>%1 ungespeicherte Bäume können wiederhergestellt werden: %2</translation>
    </message>
    <message>
        <location line="+30"/>
        <location line="+16"/>
        <location line="+9"/>
        <location line="+54"/>
        <source>Recover Unsaved Tree</source>
        <translation>Ungespeicherten Baum wiederherstellen</translation>
    </message>
    <message>
        <location line="-79"/>
        <source>Looking for unsaved trees…</source>
        <translation>Ungespeicherte Bäume werden gesucht …</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>There is not enough memory to look for the trees.</source>
        <translation>Zum Suchen der Bäume ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No unsaved tree is left to recover.</source>
        <translation>Es ist kein ungespeicherter Baum zum Wiederherstellen mehr da.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace the tree in the window with the unsaved tree kept at %1, %2?</source>
        <translation>Den Baum im Fenster durch den ungespeicherten Baum (aufbewahrt: %1, %2) ersetzen?</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Recovering</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Reading the unsaved tree…</source>
        <translation>Der ungespeicherte Baum wird gelesen …</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>There is not enough memory to recover the tree.</source>
        <translation>Zum Wiederherstellen des Baums ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Another editor has recovered this tree meanwhile.</source>
        <translation>Ein anderer Editor hat diesen Baum inzwischen wiederhergestellt.</translation>
    </message>
</context>
<context>
    <name>quendle::RecoveryFile</name>
    <message>
        <location filename="../src/document/recoverystore.cpp" line="+162"/>
        <source>There is not enough memory to read the tree.</source>
        <translation>Zum Lesen des Baums ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <location filename="../src/document/recoveryfile.cpp" line="+141"/>
        <source>The folder &quot;%1&quot; cannot be used.</source>
        <translation>Der Ordner „%1“ kann nicht verwendet werden.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The tree would take %1, but the folder &quot;%2&quot; has only %3 free.</source>
        <translation>Der Baum bräuchte %1, aber im Ordner „%2“ sind nur %3 frei.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Nothing can be written in the folder &quot;%1&quot;.</source>
        <translation>In den Ordner „%1“ kann nichts geschrieben werden.</translation>
    </message>
    <message>
        <location filename="../src/document/document.cpp" line="+26"/>
        <location filename="../src/document/recoveryfile.cpp" line="+17"/>
        <source>There is not enough memory to keep the tree.</source>
        <translation>Zum Aufbewahren des Baums ist nicht genug Speicher frei.</translation>
    </message>
</context>
<context>
    <name>quendle::Shutdown</name>
    <message>
        <location filename="../src/app/shutdown.cpp" line="+133"/>
        <source>The unsaved tree cannot be kept for recovery: %1

Save it before the window closes?</source>
        <translation>Der ungespeicherte Baum kann nicht zur Wiederherstellung aufbewahrt werden: %1

Ihn speichern, bevor das Fenster schließt?</translation>
    </message>
</context>
<context>
    <name>quendle::TreeFile</name>
    <message>
        <location filename="../src/tree/treefile.cpp" line="+68"/>
        <location line="+110"/>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <location line="-52"/>
        <source>Cannot save %1: %2.</source>
        <translation>%1 kann nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>it is a named pipe (FIFO), not a regular file</source>
        <translation>es ist eine benannte Pipe (FIFO), keine reguläre Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is a socket, not a regular file</source>
        <translation>es ist ein Socket, keine reguläre Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is a character device, not a regular file</source>
        <translation>es ist ein zeichenorientiertes Gerät, keine reguläre Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is a block device, not a regular file</source>
        <translation>es ist ein blockorientiertes Gerät, keine reguläre Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+75"/>
        <source>it is not a regular file</source>
        <translation>es ist keine reguläre Datei</translation>
    </message>
    <message>
        <location line="-67"/>
        <location line="+41"/>
        <source>no such file</source>
        <translation>die Datei gibt es nicht</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Cannot open %1: %2.</source>
        <translation>%1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it is a folder, not a file</source>
        <translation>es ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+5"/>
        <location line="+7"/>
        <source>the file cannot be opened</source>
        <translation>die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Cannot read %1: %2.</source>
        <translation>%1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file cannot be read</source>
        <translation>die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the folder %1 does not exist</source>
        <translation>den Ordner %1 gibt es nicht</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the tree file would take %1, but the folder %2 has only %3 free</source>
        <translation>die Baumdatei bräuchte %1, aber im Ordner %2 sind nur %3 frei</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the file cannot be created</source>
        <translation>die Datei kann nicht angelegt werden</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1; the old file is left as it was</source>
        <translation>%1; die alte Datei bleibt unverändert</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the disk is full or the file is too large</source>
        <translation>der Datenträger ist voll oder die Datei ist zu groß</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>the new file could not replace the old one</source>
        <translation>die neue Datei konnte die alte nicht ersetzen</translation>
    </message>
    <message>
        <location line="-73"/>
        <location filename="../src/tree/treereading.cpp" line="+96"/>
        <source>Cannot read all of &quot;%1&quot;: the tree cannot hold more than %2 nodes, and the file holds more.</source>
        <translation>„%1“ kann nicht ganz gelesen werden: Der Baum kann nicht mehr als %2 Knoten enthalten, und die Datei enthält mehr.</translation>
    </message>
    <message>
        <location filename="../src/tree/treereading.cpp" line="+6"/>
        <source>Cannot read all of &quot;%1&quot;: the tree cannot be more than %2 levels deep, and the file goes deeper.</source>
        <translation>„%1“ kann nicht ganz gelesen werden: Der Baum kann nicht mehr als %2 Ebenen tief sein, und die Datei reicht tiefer.</translation>
    </message>
</context>
<context>
    <name>quendle::TreeModel</name>
    <message>
        <location filename="../src/document/treemodel.cpp" line="+175"/>
        <source>The nodes to add do not form a tree.</source>
        <translation>Die hinzuzufügenden Knoten bilden keinen Baum.</translation>
    </message>
    <message>
        <location line="+108"/>
        <source>level %1, %2 of %3</source>
        <translation>Ebene %1, %2 von %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>level %1, %2 of %3, expanded</source>
        <translation>Ebene %1, %2 von %3, aufgeklappt</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>level %1, %2 of %3, collapsed</source>
        <translation>Ebene %1, %2 von %3, zugeklappt</translation>
    </message>
</context>
<context>
    <name>quendle::TreePages</name>
    <message>
        <location filename="../src/printing/treepages.cpp" line="+148"/>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>quendle::ViewCommands</name>
    <message>
        <location filename="../src/commands/viewcommands.cpp" line="+68"/>
        <source>Help not implemented, sorry...</source>
        <translation>Eine Hilfe gibt es leider noch nicht …</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Select font</source>
        <translation>Schriftart wählen</translation>
    </message>
</context>
</TS>
