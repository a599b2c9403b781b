<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A few texts in German, for the tests: one of each kind the program translates. -->
<TS version="2.1" language="de">
<context>
    <name>quendle::MainWindow</name>
    <message>
        <source>&amp;Nodes</source>
        <translation>&amp;Knoten</translation>
    </message>
    <message>
        <source>&amp;Append Node</source>
        <translation>Knoten &amp;anhängen</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Anhängen</translation>
    </message>
    <message>
        <source>Append Node As Last Node</source>
        <translation>Knoten als letzten anhängen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Unknown button</source>
        <translation>Unbekannte Schaltfläche</translation>
    </message>
</context>
<context>
    <name>quendle::Commands</name>
    <message>
        <source>%1 %2</source>
        <comment>Undo or Redo, then the step</comment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>quendle::EditCommands</name>
    <message>
        <source>Enter Node Name:</source>
        <translation>Name des Knotens:</translation>
    </message>
    <message>
        <source>New Node</source>
        <translation>Neuer Knoten</translation>
    </message>
    <message>
        <source>Append Node</source>
        <translation>Knoten anhängen</translation>
    </message>
</context>
<context>
    <name>quendle::Dialogs</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
</TS>
