<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutBox</name>
    <message>
        <source>Licence</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <source>Animates a growing Gaussian bell as a 3-D line chart.</source>
        <translation>Animiert eine wachsende Gaußsche Glocke als 3D-Liniendiagramm.</translation>
    </message>
    <message>
        <source>Copyright © 2026 gaussbell developers. gaussbell is free software: you can redistribute it and/or modify it under the terms of the GNU General Public License, version 3 or (at your option) any later version (GPL-3.0-or-later). It comes with no warranty.</source>
        <translation>Copyright © 2026 gaussbell developers. gaussbell ist freie Software: Sie dürfen es unter den Bedingungen der GNU General Public License, Version 3 oder (nach Ihrer Wahl) jeder neueren Version (GPL-3.0-or-later), weitergeben und ändern. Es kommt ohne jede Garantie.</translation>
    </message>
    <message>
        <source>Built on: %1.</source>
        <translation>Aufgebaut auf: %1.</translation>
    </message>
    <message>
        <source>About gaussbell</source>
        <translation>Über gaussbell</translation>
    </message>
    <message>
        <source>Licence…</source>
        <translation>Lizenz…</translation>
    </message>
</context>
<context>
    <name>ApplicationStart</name>
    <message>
        <source>no platform to show it on.</source>
        <translation>keine Plattform, auf der es erscheinen kann.</translation>
    </message>
    <message>
        <source>The window cannot be shown: %1</source>
        <translation>Das Fenster kann nicht angezeigt werden: %1</translation>
    </message>
    <message>
        <source>The system would not start a thread to draw with.</source>
        <translation>Das System startet keinen Thread, mit dem gezeichnet werden könnte.</translation>
    </message>
    <message>
        <source>QT_SCALE_FACTOR=%1 is not a display scale the chart can be drawn at: give a number such as 1, 1.5 or 2.</source>
        <translation>QT_SCALE_FACTOR=%1 ist kein Anzeigemaßstab, in dem das Diagramm gezeichnet werden kann: Geben Sie eine Zahl wie 1, 1,5 oder 2 an.</translation>
    </message>
    <message>
        <source>its module could not be loaded: %1</source>
        <translation>sein Modul konnte nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>%1 is not the module it should be.</source>
        <translation>%1 ist nicht das erwartete Modul.</translation>
    </message>
</context>
<context>
    <name>ChartCursor</name>
    <message>
        <source>%1, highest</source>
        <extracomment>A point&apos;s value, as high as any other: &quot;11.97, highest&quot;.</extracomment>
        <translation>%1, höchster Wert</translation>
    </message>
    <message>
        <source>%1, lowest</source>
        <extracomment>A point&apos;s value, as low as any other: &quot;0.13, lowest&quot;.</extracomment>
        <translation>%1, niedrigster Wert</translation>
    </message>
    <message>
        <source>%1, %2, X %3</source>
        <extracomment>The cursor on a point, its value first: &quot;4.15, Series 10, X 5&quot;.</extracomment>
        <translation>%1, %2, X %3</translation>
    </message>
    <message>
        <source>Start of line.</source>
        <translation>Anfang der Linie.</translation>
    </message>
    <message>
        <source>End of line.</source>
        <translation>Ende der Linie.</translation>
    </message>
    <message>
        <source>Last series.</source>
        <translation>Letzte Reihe.</translation>
    </message>
    <message>
        <source>First series.</source>
        <translation>Erste Reihe.</translation>
    </message>
</context>
<context>
    <name>ChartDescription</name>
    <message>
        <source>, highest value %1</source>
        <translation>, höchster Wert %1</translation>
    </message>
    <message>
        <source>Rotation %1 degrees, elevation %2, zoom %3 percent.</source>
        <translation>Drehung %1 Grad, Neigung %2, Zoom %3 Prozent.</translation>
    </message>
    <message>
        <source>Rotation %1 degrees, elevation %2, zoom %3 percent, depth %4 percent.</source>
        <translation>Drehung %1 Grad, Neigung %2, Zoom %3 Prozent, Tiefe %4 Prozent.</translation>
    </message>
    <message>
        <source>High contrast, with heavier lines.</source>
        <translation>Hoher Kontrast, mit kräftigeren Linien.</translation>
    </message>
    <message>
        <source>Colours by height, with their scale beside the plot.</source>
        <translation>Farben nach Höhe, mit ihrer Skala neben dem Diagramm.</translation>
    </message>
    <message>
        <source>The series in their own colours.</source>
        <translation>Die Reihen in ihren eigenen Farben.</translation>
    </message>
</context>
<context>
    <name>ChartKeys</name>
    <message>
        <source>Drag to turn the chart, use the wheel to zoom, double-click to restore the view.
Zoomed in, Shift+drag or a middle drag moves it. Right-click to copy or save the image.
By keyboard, with the focus on the chart: arrow keys turn, + and - zoom, D and Shift+D make the box deeper and shallower, Home restores, Shift+F10 or the Menu key opens the menu, Ctrl+C copies, Ctrl+S saves, Ctrl+T shows the values.
Return explores the values point by point: arrow keys, Home, End, Page Up and Page Down move, P goes to the highest point, S plays the line from the point to its end and Shift+S to its start, C across the lines, G the point&apos;s growth; H says the exploring keys; Escape stops.</source>
        <translation>Ziehen dreht das Diagramm, das Mausrad zoomt, ein Doppelklick stellt die Ansicht wieder her.
Vergrößert verschiebt Umschalt+Ziehen oder Ziehen mit der mittleren Maustaste das Diagramm. Ein Rechtsklick kopiert oder speichert das Bild.
Per Tastatur, wenn das Diagramm den Fokus hat: Die Pfeiltasten drehen, + und - zoomen, D und Umschalt+D machen den Kasten tiefer und flacher, Pos1 stellt wieder her, Umschalt+F10 oder die Menütaste öffnet das Menü, Strg+C kopiert, Strg+S speichert, Strg+T zeigt die Werte.
Die Eingabetaste erkundet die Werte Punkt für Punkt: Pfeiltasten, Pos1, Ende, Bild auf und Bild ab bewegen, P springt zum höchsten Punkt, S spielt die Linie vom Punkt bis zu ihrem Ende und Umschalt+S bis zu ihrem Anfang, C quer über die Linien, G das Wachstum des Punkts; H sagt die Tasten zum Erkunden; Esc beendet das Erkunden.</translation>
    </message>
</context>
<context>
    <name>ChartLayout</name>
    <message>
        <source>Series %1</source>
        <translation>Reihe %1</translation>
    </message>
    <message>
        <source>+ %L1 more</source>
        <translation>+ %L1 weitere</translation>
    </message>
    <message>
        <source>Series %1 to %2</source>
        <translation>Reihe %1 bis %2</translation>
    </message>
</context>
<context>
    <name>ChartPointText</name>
    <message>
        <source>no value</source>
        <translation>kein Wert</translation>
    </message>
    <message>
        <source>%1, X %2: %3</source>
        <extracomment>A point of the chart: &quot;Series 10, X 9: 11.97&quot;.</extracomment>
        <translation>%1, X %2: %3</translation>
    </message>
</context>
<context>
    <name>ChartSummary</name>
    <message>
        <source>at a corner</source>
        <translation>an einer Ecke</translation>
    </message>
    <message>
        <source>at an edge</source>
        <translation>an einem Rand</translation>
    </message>
    <message>
        <source>at one end</source>
        <translation>an einem Ende</translation>
    </message>
    <message>
        <source>in the middle</source>
        <translation>in der Mitte</translation>
    </message>
    <message>
        <source>off-centre</source>
        <translation>abseits der Mitte</translation>
    </message>
    <message>
        <source>at both ends</source>
        <translation>an beiden Enden</translation>
    </message>
    <message>
        <source>all round the edges</source>
        <translation>ringsum an den Rändern</translation>
    </message>
    <message>
        <source>at the corners</source>
        <translation>an den Ecken</translation>
    </message>
    <message>
        <source>at two corners</source>
        <translation>an zwei Ecken</translation>
    </message>
    <message>
        <source>at three corners</source>
        <translation>an drei Ecken</translation>
    </message>
    <message>
        <source>along one edge</source>
        <translation>entlang eines Randes</translation>
    </message>
    <message>
        <source>along two edges</source>
        <translation>entlang zweier Ränder</translation>
    </message>
    <message>
        <source>along three edges</source>
        <translation>entlang dreier Ränder</translation>
    </message>
    <message>
        <source>on the edges</source>
        <translation>an den Rändern</translation>
    </message>
    <message>
        <source>along X %1</source>
        <translation>entlang X %1</translation>
    </message>
    <message>
        <source>along %1</source>
        <extracomment>%1 is a series&apos; name: &quot;along Series 10&quot;.</extracomment>
        <translation>entlang %1</translation>
    </message>
    <message>
        <source>at %1 points</source>
        <translation>an %1 Punkten</translation>
    </message>
    <message>
        <source>A slope</source>
        <translation>Ein Hang</translation>
    </message>
    <message>
        <source>A ridge</source>
        <translation>Ein Grat</translation>
    </message>
    <message>
        <source>A hump</source>
        <translation>Ein Buckel</translation>
    </message>
    <message>
        <source>A round bell</source>
        <translation>Eine runde Glocke</translation>
    </message>
    <message>
        <source>A hill</source>
        <translation>Ein Hügel</translation>
    </message>
    <message>
        <source>A valley</source>
        <translation>Ein Tal</translation>
    </message>
    <message>
        <source>A bowl</source>
        <translation>Eine Mulde</translation>
    </message>
    <message>
        <source>A dip</source>
        <translation>Eine Senke</translation>
    </message>
    <message>
        <source>An uneven surface</source>
        <translation>Eine unebene Fläche</translation>
    </message>
    <message>
        <source>An uneven line</source>
        <translation>Eine unebene Linie</translation>
    </message>
    <message>
        <source>No lines drawn.</source>
        <translation>Keine Linien gezeichnet.</translation>
    </message>
    <message>
        <source>No points drawn.</source>
        <translation>Keine Punkte gezeichnet.</translation>
    </message>
    <message>
        <source>No values drawn.</source>
        <translation>Keine Werte gezeichnet.</translation>
    </message>
    <message>
        <source>; 1 point has no value</source>
        <translation>; 1 Punkt hat keinen Wert</translation>
    </message>
    <message>
        <source>; %1 points have no value</source>
        <translation>; %1 Punkte haben keinen Wert</translation>
    </message>
    <message>
        <source>%1 at X %2 of %3</source>
        <extracomment>The highest point: &quot;11.97 at X 9 of Series 10&quot;.</extracomment>
        <translation>%1 bei X %2 von %3</translation>
    </message>
    <message>
        <source>A single point: %1%2.</source>
        <translation>Ein einzelner Punkt: %1%2.</translation>
    </message>
    <message>
        <source>A single value: %1%2.</source>
        <translation>Ein einzelner Wert: %1%2.</translation>
    </message>
    <message>
        <source>Flat at %1%2.</source>
        <translation>Flach bei %1%2.</translation>
    </message>
    <message>
        <source>%1, highest %2: %3, falling to %4 %5%6.</source>
        <extracomment>The shape, where its highest points lie, the highest point, the lowest value, where the lowest points lie, the points without a value: &quot;A round bell, highest in the middle: 11.97 at X 9 of Series 10, falling to 0.00 at the corners.&quot;</extracomment>
        <translation>%1, am höchsten %2: %3, abfallend auf %4 %5%6.</translation>
    </message>
    <message>
        <source> It stays above half its height to its ends.</source>
        <translation> Sie bleibt bis zu ihren Enden über der halben Höhe.</translation>
    </message>
    <message>
        <source> It falls to half its height %1 steps from the peak.</source>
        <translation> Sie fällt %1 Schritte vom Gipfel entfernt auf die halbe Höhe.</translation>
    </message>
    <message>
        <source> It falls to half its height %1 steps from the peak along the lines, %2 across them.</source>
        <translation> Sie fällt %1 Schritte vom Gipfel entfernt entlang der Linien auf die halbe Höhe, %2 quer zu ihnen.</translation>
    </message>
    <message>
        <source> It falls to half its height %1 steps from the peak along the lines, and stays above half across them.</source>
        <translation> Sie fällt %1 Schritte vom Gipfel entfernt entlang der Linien auf die halbe Höhe und bleibt quer zu ihnen über der Hälfte.</translation>
    </message>
    <message>
        <source> It falls to half its height %1 steps from the peak across the lines, and stays above half along them.</source>
        <translation> Sie fällt %1 Schritte vom Gipfel entfernt quer zu den Linien auf die halbe Höhe und bleibt entlang der Linien über der Hälfte.</translation>
    </message>
    <message>
        <source> It stays above half its height out to the edges.</source>
        <translation> Sie bleibt bis zu den Rändern über der halben Höhe.</translation>
    </message>
</context>
<context>
    <name>CommandOutput</name>
    <message>
        <source>%1 See &apos;%2 --help&apos;.</source>
        <translation>%1 Siehe „%2 --help“.</translation>
    </message>
    <message>
        <source>frame %L1 of %L2</source>
        <translation>Bild %L1 von %L2</translation>
    </message>
    <message>
        <source>write error: %1</source>
        <translation>Schreibfehler: %1</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>--size %1: %2</source>
        <translation>--size %1: %2</translation>
    </message>
    <message>
        <source>The animation could not be saved to %1: %2</source>
        <translation>Die Animation konnte nicht in %1 geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the standard output</source>
        <translation>die Standardausgabe</translation>
    </message>
    <message>
        <source>The image could not be saved to %1: %2</source>
        <translation>Das Bild konnte nicht in %1 geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The sound could not be saved to %1: %2</source>
        <translation>Der Ton konnte nicht in %1 geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The standard output is a terminal: redirect it to a file or a pipe.</source>
        <translation>Die Standardausgabe ist ein Terminal: Leiten Sie sie in eine Datei oder eine Pipe um.</translation>
    </message>
    <message>
        <source>The standard output is closed: there is nowhere to write the file.</source>
        <translation>Die Standardausgabe ist geschlossen: Die Datei kann nirgendwohin geschrieben werden.</translation>
    </message>
    <message>
        <source>The tactile picture could not be saved to %1: %2</source>
        <translation>Das Tastbild konnte nicht in %1 geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>ProgramOptions</name>
    <message>
        <source>Animates a growing Gaussian bell in a 3-D line chart.</source>
        <translation>Animiert eine wachsende Gaußsche Glocke in einem 3D-Liniendiagramm.</translation>
    </message>
    <message>
        <source>Draw the thirty frames of a run back to back, as fast as they are computed, instead of one display refresh each.</source>
        <translation>Die dreißig Bilder eines Durchlaufs direkt nacheinander zeichnen, so schnell sie berechnet werden, statt je eines pro Bildwiederholung des Bildschirms.</translation>
    </message>
    <message>
        <source>file</source>
        <extracomment>The value name of --save-animation, --save-image, --save-sound and --save-tactile, as the help shows it: &lt;file&gt;.</extracomment>
        <translation>datei</translation>
    </message>
    <message>
        <source>n</source>
        <extracomment>The value name of --size and --loop, as the help shows it: &lt;n&gt;.</extracomment>
        <translation>n</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>--size: &quot;%1&quot; is not a 32-bit integer.</source>
        <translation>--size: „%1“ ist keine 32-Bit-Ganzzahl.</translation>
    </message>
    <message>
        <source>--size: %1 is out of range: give 1 or more.</source>
        <translation>--size: %1 liegt außerhalb des Bereichs: 1 oder mehr angeben.</translation>
    </message>
    <message>
        <source>--%1: &quot;%2&quot; is not a whole number.</source>
        <translation>--%1: „%2“ ist keine ganze Zahl.</translation>
    </message>
    <message>
        <source>--%1: %2 is out of range: give %3 to %4.</source>
        <translation>--%1: %2 liegt außerhalb des Bereichs: %3 bis %4 angeben.</translation>
    </message>
    <message>
        <source>--view: &quot;%1&quot; is not ROTATION,ELEVATION,ZOOM, three whole numbers such as 345,345,100.</source>
        <translation>--view: „%1“ hat nicht die Form DREHUNG,NEIGUNG,ZOOM, drei ganze Zahlen wie 345,345,100.</translation>
    </message>
    <message>
        <source>--view: rotation %1 is out of range: give %2 to %3.</source>
        <translation>--view: Drehung %1 liegt außerhalb des Bereichs: %2 bis %3 angeben.</translation>
    </message>
    <message>
        <source>--view: elevation %1 is out of range: give %2 to %3.</source>
        <translation>--view: Neigung %1 liegt außerhalb des Bereichs: %2 bis %3 angeben.</translation>
    </message>
    <message>
        <source>--view: zoom %1 is out of range: give %2 to %3.</source>
        <translation>--view: Zoom %1 liegt außerhalb des Bereichs: %2 bis %3 angeben.</translation>
    </message>
    <message>
        <source>--hold: &quot;%1&quot; is not a number of seconds.</source>
        <translation>--hold: „%1“ ist keine Angabe in Sekunden.</translation>
    </message>
    <message>
        <source>--hold: %1 is out of range: give 0 to %2 seconds.</source>
        <translation>--hold: %1 liegt außerhalb des Bereichs: 0 bis %2 Sekunden angeben.</translation>
    </message>
    <message>
        <source>--speed: &quot;%1&quot; is not one of 1, 0.5, 0.25 and 0.125.</source>
        <translation>--speed: „%1“ ist keiner der Werte 1, 0.5, 0.25 und 0.125.</translation>
    </message>
    <message>
        <source>--%1 - (the standard output) needs --format.</source>
        <translation>--%1 - (die Standardausgabe) braucht --format.</translation>
    </message>
    <message>
        <source>--format %1 is a still: give it with --save-image.</source>
        <translation>--format %1 ist ein Standbild: mit --save-image angeben.</translation>
    </message>
    <message>
        <source>--format %1 is an animation: give it with --save-animation.</source>
        <translation>--format %1 ist eine Animation: mit --save-animation angeben.</translation>
    </message>
    <message>
        <source>--format %1 does not agree with the file name &quot;%2&quot;.</source>
        <translation>--format %1 passt nicht zum Dateinamen „%2“.</translation>
    </message>
    <message>
        <source>--size: %1 is out of range for a sound: give 1 to %2.</source>
        <translation>--size: %1 liegt für einen Ton außerhalb des Bereichs: 1 bis %2 angeben.</translation>
    </message>
    <message>
        <source>--%1 does not go with --save-sound.</source>
        <translation>--%1 gilt nicht zusammen mit --save-sound.</translation>
    </message>
    <message>
        <source>The grid size of the saved run: &lt;n&gt; lines of &lt;n&gt; points, read as the size field reads it (default 20). The window&apos;s size field takes 20 to 100; larger sizes are drawn too, at a time and memory that grow with the square of &lt;n&gt;: 1000 takes about a second and 80 MB, 5000 about half a minute and 1.2 GB.</source>
        <translation>Die Gittergröße des gespeicherten Durchlaufs: &lt;n&gt; Linien zu je &lt;n&gt; Punkten, gelesen wie das Größenfeld sie liest (Vorgabe 20). Das Größenfeld des Fensters nimmt 20 bis 100; größere Werte werden ebenfalls gezeichnet, mit Zeit- und Speicherbedarf, die mit dem Quadrat von &lt;n&gt; wachsen: 1000 braucht etwa eine Sekunde und 80 MB, 5000 etwa eine halbe Minute und 1,2 GB.</translation>
    </message>
    <message>
        <source>pixels</source>
        <extracomment>The value name of --width and --height, as the help shows it: &lt;pixels&gt;.</extracomment>
        <translation>pixel</translation>
    </message>
    <message>
        <source>The view: rotation 0 to 360 degrees, elevation 270 (from straight above) to 360 (level), zoom 50 to 400 percent (default: the stored view, 345,345,100).</source>
        <translation>Die Ansicht: Drehung 0 bis 360 Grad, Neigung 270 (senkrecht von oben) bis 360 (waagerecht), Zoom 50 bis 400 Prozent (Vorgabe: die gespeicherte Ansicht, 345,345,100).</translation>
    </message>
    <message>
        <source>r,e,z</source>
        <extracomment>The value name of --view, as the help shows it: &lt;r,e,z&gt;, the rotation, elevation and zoom, separated by commas.</extracomment>
        <translation>d,n,z</translation>
    </message>
    <message>
        <source>The animation&apos;s speed: 1 shows a frame every display refresh at 60 Hz, 0.5 every second, 0.25 every fourth, 0.125 every eighth (default 1).</source>
        <translation>Die Geschwindigkeit der Animation: 1 zeigt ein Bild bei jeder Bildwiederholung mit 60 Hz, 0.5 bei jeder zweiten, 0.25 bei jeder vierten, 0.125 bei jeder achten (Vorgabe 1).</translation>
    </message>
    <message>
        <source>factor</source>
        <extracomment>The value name of --speed, as the help shows it: &lt;factor&gt;.</extracomment>
        <translation>faktor</translation>
    </message>
    <message>
        <source>Seconds the last frame stays, 0 to 60, at least a frame&apos;s time (default 2).</source>
        <translation>Sekunden, die das letzte Bild stehen bleibt, 0 bis 60, mindestens die Dauer eines Bildes (Vorgabe 2).</translation>
    </message>
    <message>
        <source>seconds</source>
        <extracomment>The value name of --hold, as the help shows it: &lt;seconds&gt;.</extracomment>
        <translation>sekunden</translation>
    </message>
    <message>
        <source>The series --save-sound plays, 1 to --size (default: the one through the peak).</source>
        <translation>Die Reihe, die --save-sound abspielt, 1 bis --size (Vorgabe: die durch den höchsten Punkt).</translation>
    </message>
    <message>
        <source>k</source>
        <extracomment>The value name of --series, as the help shows it: &lt;k&gt;.</extracomment>
        <translation>k</translation>
    </message>
    <message>
        <source>a</source>
        <extracomment>The value name of --frame, as the help shows it: &lt;a&gt;.</extracomment>
        <translation>a</translation>
    </message>
    <message>
        <source>name</source>
        <extracomment>The value name of --colour, as the help shows it: &lt;name&gt;.
----------
The value name of --quality, as the help shows it: &lt;name&gt;.
----------
The value name of --format, as the help shows it: &lt;name&gt;.</extracomment>
        <translation>name</translation>
    </message>
    <message>
        <source>--%1 needs a file name.</source>
        <translation>--%1 braucht einen Dateinamen.</translation>
    </message>
    <message>
        <source>--%1 goes with --save-animation or --save-image.</source>
        <translation>--%1 gilt nur zusammen mit --save-animation oder --save-image.</translation>
    </message>
    <message>
        <source>--%1 goes with --save-animation.</source>
        <translation>--%1 gilt nur zusammen mit --save-animation.</translation>
    </message>
    <message>
        <source>--%1: the file name &quot;%2&quot; is not UTF-8, and only a UTF-8 name can be written as it is given.</source>
        <translation>--%1: Der Dateiname „%2“ ist nicht in UTF-8, und nur ein Name in UTF-8 kann so geschrieben werden, wie er angegeben ist.</translation>
    </message>
    <message>
        <source>--format: &quot;%1&quot; is not one of %2.</source>
        <extracomment>%2 lists the format names, as in &quot;gif, webp and png&quot;.</extracomment>
        <translation>--format: „%1“ ist keines der Formate %2.</translation>
    </message>
    <message>
        <source>Write the thirty frames of a run to &lt;file&gt; (an animated %1, or a %2 video) and exit.</source>
        <extracomment>%1 lists the suffixes of the animated pictures, as in &quot;.gif or .webp&quot;, %2 those of the videos, as in &quot;.mp4 or .webm&quot;.</extracomment>
        <translation>Die dreißig Bilder eines Durchlaufs in &lt;datei&gt; schreiben (ein animiertes %1 oder ein %2-Video) und beenden.</translation>
    </message>
    <message>
        <source>Write one frame of a run (--frame) to &lt;file&gt; as a still (%1) and exit.</source>
        <extracomment>%1 lists the suffixes of the stills, as in &quot;.png, .svg or .pdf&quot;.</extracomment>
        <translation>Ein Bild eines Durchlaufs (--frame) als Standbild (%1) in &lt;datei&gt; schreiben und beenden.</translation>
    </message>
    <message>
        <source>%1; a %2 keeps one bit of alpha</source>
        <extracomment>Follows the list of formats that keep transparency: %2 is one of them.</extracomment>
        <translation>%1; ein %2 behält ein Bit Alpha</translation>
    </message>
    <message>
        <source>No background: the chart on transparent pixels (%1). Not with %2.</source>
        <extracomment>%1 lists the formats that keep transparency, as in &quot;PNG, SVG, GIF; a GIF keeps one bit of alpha&quot;, %2 those that do not, as in &quot;MP4 or WebM&quot;.</extracomment>
        <translation>Kein Hintergrund: das Diagramm auf transparenten Pixeln (%1). Nicht mit %2.</translation>
    </message>
    <message>
        <source>%1: the animation plays &lt;n&gt; times, 1 to %2, or 0 for forever (default 0). Videos play as their player chooses.</source>
        <extracomment>%1 lists the formats with a loop count, as in &quot;GIF and WebP&quot;.</extracomment>
        <translation>%1: Die Animation läuft &lt;n&gt;-mal, 1 bis %2, oder 0 für endlos (Vorgabe 0). Wie oft ein Video läuft, bestimmt sein Player.</translation>
    </message>
    <message>
        <source>The file&apos;s format: %1 for --save-animation, %2 for --save-image. Needed with - as &lt;file&gt;; otherwise it must agree with the file&apos;s suffix.</source>
        <extracomment>%1 lists the animations&apos; format names, as in &quot;gif, webp or mp4&quot;, %2 the stills&apos;.</extracomment>
        <translation>Das Format der Datei: %1 für --save-animation, %2 für --save-image. Nötig mit - als &lt;datei&gt;; sonst muss es zur Endung der Datei passen.</translation>
    </message>
    <message>
        <source>--transparent: %1 videos have no transparency; %2 animations can have it.</source>
        <extracomment>%1 lists the videos&apos; formats, as in &quot;MP4 and WebM&quot;, %2 the animations&apos; formats that keep transparency, as in &quot;GIF and WebP&quot;.</extracomment>
        <translation>--transparent: %1-Videos haben keine Transparenz; %2-Animationen können sie haben.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe zeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version, the copyright and the licence, and exit.</source>
        <translation>Version, Copyright und Lizenz zeigen und beenden.</translation>
    </message>
    <message>
        <source>Environment:
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
                           The language of the window and of these texts (English
                           or German), as the system gives it.
  QT_SCALE_FACTOR          The window&apos;s scale, and a saved picture&apos;s pixels unless
                           --width or --height give them: 2 draws everything twice
                           as large.
  QT_QPA_PLATFORM          Where the window is shown: xcb (X11), wayland, or
                           offscreen; a save without a display takes offscreen.
  SOURCE_DATE_EPOCH        The date a PDF gives as its creation, in seconds since
                           1970; without it a PDF names none.
</source>
        <translation>Umgebung:
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
                           Die Sprache des Fensters und dieser Texte (Englisch
                           oder Deutsch), wie das System sie angibt.
  QT_SCALE_FACTOR          Der Maßstab des Fensters und die Pixel eines
                           gespeicherten Bildes, wenn --width oder --height sie
                           nicht angeben: 2 zeichnet alles doppelt so groß.
  QT_QPA_PLATFORM          Wo das Fenster erscheint: xcb (X11), wayland oder
                           offscreen; ein Speichern ohne Bildschirm nimmt offscreen.
  SOURCE_DATE_EPOCH        Das Datum, das ein PDF als seine Erstellung nennt, in
                           Sekunden seit 1970; ohne es nennt ein PDF keines.
</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 gaussbell developers
License GPLv3+: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation>Copyright (C) 2026 gaussbell developers
Lizenz GPLv3+: GNU GPL Version 3 oder neuer &lt;https://gnu.org/licenses/gpl.html&gt;.
Dies ist freie Software: Sie dürfen sie ändern und weitergeben.
Es gibt KEINE GARANTIE, soweit das Gesetz es zulässt.
</translation>
    </message>
    <message>
        <source>--%1 does not go with --save-tactile.</source>
        <translation>--%1 gilt nicht zusammen mit --save-tactile.</translation>
    </message>
    <message>
        <source>--paper: &quot;%1&quot; is not one of a4 and letter.</source>
        <translation>--paper: „%1“ ist keiner der Werte a4 und letter.</translation>
    </message>
    <message>
        <source>--braille-table: there is no braille table &quot;%1&quot; (liblouis&apos;s tables are in /usr/share/liblouis/tables).</source>
        <translation>--braille-table: Es gibt keine Brailletabelle „%1“ (die Tabellen von liblouis liegen in /usr/share/liblouis/tables).</translation>
    </message>
    <message>
        <source>The tactile picture&apos;s paper: a4 or letter (default: the locale&apos;s, letter where it measures in inches).</source>
        <translation>Das Papier des Tastbilds: a4 oder letter (Vorgabe: das der Spracheinstellung, letter, wo in Zoll gemessen wird).</translation>
    </message>
    <message>
        <source>size</source>
        <extracomment>The value name of --paper, as the help shows it: &lt;size&gt;.</extracomment>
        <translation>format</translation>
    </message>
    <message>
        <source>The tactile picture&apos;s braille: a liblouis table such as en-ueb-g1.ctb (Unified English Braille, uncontracted; the default) or de-g0.utb (German Basisschrift, the default for German).</source>
        <translation>Die Brailleschrift des Tastbilds: eine Tabelle von liblouis wie en-ueb-g1.ctb (Unified English Braille, unverkürzt; die Vorgabe) oder de-g0.utb (deutsche Basisschrift, die Vorgabe für Deutsch).</translation>
    </message>
    <message>
        <source>table</source>
        <extracomment>The value name of --braille-table, as the help shows it: &lt;table&gt;.</extracomment>
        <translation>tabelle</translation>
    </message>
    <message>
        <source>The tactile picture&apos;s labels also in small grey print beside the braille, for a sighted teacher.</source>
        <translation>Die Beschriftungen des Tastbilds auch in kleiner grauer Schwarzschrift neben der Brailleschrift, für eine sehende Lehrkraft.</translation>
    </message>
    <message>
        <source>The frame --save-image or --save-tactile shows or --save-sound plays, 1 to 30 (default 30, the last).</source>
        <translation>Das Bild, das --save-image oder --save-tactile zeigt oder --save-sound abspielt, 1 bis 30 (Vorgabe 30, das letzte).</translation>
    </message>
    <message>
        <source>--save-animation, --save-image, --save-sound and --save-tactile go one at a time.</source>
        <translation>--save-animation, --save-image, --save-sound und --save-tactile lassen sich nur einzeln angeben.</translation>
    </message>
    <message>
        <source>--%1 goes with --save-tactile.</source>
        <translation>--%1 gilt nur zusammen mit --save-tactile.</translation>
    </message>
    <message>
        <source>--frame goes with --save-image, --save-sound or --save-tactile.</source>
        <translation>--frame gilt nur zusammen mit --save-image, --save-sound oder --save-tactile.</translation>
    </message>
    <message>
        <source>--series and --column go one at a time: a sound runs one way.</source>
        <translation>--series und --column gehen nur einzeln: ein Ton läuft in eine Richtung.</translation>
    </message>
    <message>
        <source>--save-sound plays across the series at X &lt;j&gt;, 0 to --size - 1, front to back, instead of along a series; what C plays on the chart.</source>
        <translation>--save-sound spielt quer über die Reihen bei X &lt;j&gt;, 0 bis --size - 1, von vorn nach hinten, statt entlang einer Reihe; was C im Diagramm spielt.</translation>
    </message>
    <message>
        <source>j</source>
        <extracomment>The value name of --column, as the help shows it: &lt;j&gt;.</extracomment>
        <translation>j</translation>
    </message>
    <message>
        <source>--save-sound spreads the two octaves over the sound&apos;s own lowest to highest value instead of 0 to 20, as R switches it on the chart.</source>
        <translation>--save-sound verteilt die zwei Oktaven über den eigenen niedrigsten bis höchsten Wert des Tons statt über 0 bis 20, wie R es im Diagramm umschaltet.</translation>
    </message>
    <message>
        <source>--save-sound writes a %1 file, not &quot;%2&quot;.</source>
        <extracomment>%1 lists the suffixes of the sound&apos;s files, as in &quot;.wav&quot;, %2 is the file name.</extracomment>
        <translation>--save-sound schreibt eine %1-Datei, nicht „%2“.</translation>
    </message>
    <message>
        <source>--save-tactile writes a %1 file, not &quot;%2&quot;.</source>
        <extracomment>%1 lists the suffixes of the tactile picture&apos;s files, as in &quot;.pdf or .svg&quot;, %2 is the file name.</extracomment>
        <translation>--save-tactile schreibt eine %1-Datei, nicht „%2“.</translation>
    </message>
    <message>
        <source>With --save-animation, --save-image, --save-sound or --save-tactile it writes a file and exits, without showing the window and without a display. &lt;file&gt; may be - for the standard output (a pipe or a file, not a terminal), with --format for a picture or an animation, but not for a tactile picture.</source>
        <translation>Mit --save-animation, --save-image, --save-sound oder --save-tactile schreibt es eine Datei und beendet sich, ohne das Fenster zu zeigen und ohne Bildschirm. &lt;file&gt; darf - für die Standardausgabe sein (eine Pipe oder eine Datei, kein Terminal), bei einem Bild oder einer Animation mit --format, nicht aber bei einem Tastbild.</translation>
    </message>
    <message>
        <source>Write a series of a run&apos;s frame as sound to &lt;file&gt; (%1: 16-bit stereo at 44.1 kHz) and exit: one note a point, 220 Hz at 0 to 880 Hz at 20, left to right across X, 2.5 seconds in all; what S plays on the chart.</source>
        <extracomment>%1 lists the suffixes of the sound&apos;s files, as in &quot;.wav&quot;.</extracomment>
        <translation>Eine Reihe eines Bildes eines Durchlaufs als Ton in &lt;datei&gt; schreiben (%1: 16 Bit Stereo mit 44,1 kHz) und beenden: ein Ton je Punkt, 220 Hz bei 0 bis 880 Hz bei 20, von links nach rechts entlang X, insgesamt 2,5 Sekunden; was S im Diagramm abspielt.</translation>
    </message>
    <message>
        <source>Write a frame of a run (--frame) to &lt;file&gt; as a tactile picture (%1) and exit: the bell&apos;s profile over a scale of heights and its rings of equal height seen from above, labelled in braille, for swell paper or a graphics embosser.</source>
        <extracomment>%1 lists the suffixes of the tactile picture&apos;s files, as in &quot;.pdf or .svg&quot;.</extracomment>
        <translation>Ein Bild eines Durchlaufs (--frame) als Tastbild in &lt;datei&gt; schreiben (%1) und beenden: das Profil der Glocke über einer Höhenskala und ihre Ringe gleicher Höhe von oben gesehen, in Braille beschriftet, für Schwellpapier oder einen Grafikprägedrucker.</translation>
    </message>
    <message>
        <source>--size goes with --save-animation, --save-image, --save-sound or --save-tactile.</source>
        <translation>--size gilt nur zusammen mit --save-animation, --save-image, --save-sound oder --save-tactile.</translation>
    </message>
    <message>
        <source>--%1 goes with --save-sound.</source>
        <translation>--%1 gehört zu --save-sound.</translation>
    </message>
    <message>
        <source>--colour: &quot;%1&quot; is not one of series, height and contrast.</source>
        <translation>--colour: „%1“ ist keiner von series, height und contrast.</translation>
    </message>
    <message>
        <source>--scale: &quot;%1&quot; is not a number.</source>
        <translation>--scale: „%1“ ist keine Zahl.</translation>
    </message>
    <message>
        <source>--scale: %1 is out of range: give %2 to %3.</source>
        <translation>--scale: %1 liegt außerhalb des Bereichs: %2 bis %3 angeben.</translation>
    </message>
    <message>
        <source>The saved frame&apos;s width in pixels, 1 to %1 (default: the chart&apos;s, 400, times --scale); the chart is drawn in proportion to the frame (--scale). A video (%2) also needs (width + %3) × (height + %3) below %4, an odd side counting one more: %5 × %5 at most as a square, %6 × %7 as the widest.</source>
        <extracomment>%1 is the most pixels a side may have; %2 lists the videos&apos; formats, as in &quot;MP4, WebM&quot;; %3 to %7 are the numbers of their limit.</extracomment>
        <translation>Die Breite des gespeicherten Bildes in Pixeln, 1 bis %1 (Vorgabe: die des Diagramms, 400, mal --scale); das Diagramm wird im Verhältnis zum Bild gezeichnet (--scale). Ein Video (%2) braucht außerdem (Breite + %3) × (Höhe + %3) unter %4, eine ungerade Seite um eins größer gezählt: höchstens %5 × %5 als Quadrat, %6 × %7 als breitestes.</translation>
    </message>
    <message>
        <source>The saved frame&apos;s height in pixels, 1 to %1 (default: the chart&apos;s, 250, times --scale); a video&apos;s area is limited as --width says.</source>
        <translation>Die Höhe des gespeicherten Bildes in Pixeln, 1 bis %1 (Vorgabe: die des Diagramms, 250, mal --scale); die Fläche eines Videos ist begrenzt, wie --width sagt.</translation>
    </message>
    <message>
        <source>How large the chart&apos;s text, lines and marks are drawn: &lt;factor&gt; times the stored chart&apos;s, 0.25 to 40. Alone it sets the frame too: --scale 2 gives 800 × 500. With --width or --height the frame keeps their pixels and the chart is laid out on them at &lt;factor&gt; (default: in proportion to the frame, the smaller of width / 400 and height / 250, so a 1920 × 1080 frame is drawn at 4.32).</source>
        <translation>Wie groß Schrift, Linien und Marken des Diagramms gezeichnet werden: &lt;factor&gt;-mal so groß wie im gespeicherten Diagramm, 0.25 bis 40. Allein bestimmt es auch das Bild: --scale 2 ergibt 800 × 500. Mit --width oder --height behält das Bild deren Pixel, und das Diagramm wird darauf in &lt;factor&gt; angeordnet (Vorgabe: im Verhältnis zum Bild, das Kleinere von Breite / 400 und Höhe / 250, ein Bild von 1920 × 1080 also in 4.32).</translation>
    </message>
    <message>
        <source>The box&apos;s depth: 15, the stored strip, to 100 percent of its width, a square floor on which the bell is round seen from above (default 15). Deeper than 15, the depth has a scale of the series&apos; numbers.</source>
        <translation>Die Tiefe des Kastens: 15, der gespeicherte Streifen, bis 100 Prozent seiner Breite, ein quadratischer Boden, auf dem die Glocke von oben gesehen rund ist (Vorgabe 15). Tiefer als 15 hat die Tiefe eine Skala der Nummern der Reihen.</translation>
    </message>
    <message>
        <source>percent</source>
        <extracomment>The value name of --depth, as the help shows it: &lt;percent&gt;.</extracomment>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>The colours: series, the series&apos; own red (default); height, the lines by their height on the colour-blind-safe viridis map, with its scale beside the plot; contrast, black on white with heavier lines.</source>
        <translation>Die Farben: series, das eigene Rot der Reihen (Vorgabe); height, die Linien nach ihrer Höhe in der für Farbenblinde sicheren Farbskala viridis, mit ihrer Skala neben dem Diagramm; contrast, schwarz auf weiß mit kräftigeren Linien.</translation>
    </message>
    <message>
        <source>--quality: &quot;%1&quot; is not one of small, normal and sharp.</source>
        <translation>--quality: „%1“ ist keine von small, normal und sharp.</translation>
    </message>
    <message>
        <source>The video&apos;s quality (%1): small, fewer bytes and the lines a little softer; normal (default); sharp, the lines closest to the frames, for more bytes. %2 are written at one quality.</source>
        <extracomment>%1 lists the videos&apos; formats, as in &quot;MP4, WebM&quot;, %2 the other animations&apos;, as in &quot;GIF and WebP&quot;. small, normal and sharp are the names the option takes, untranslated.</extracomment>
        <translation>Die Qualität des Videos (%1): small, weniger Bytes und die Linien etwas weicher; normal (Vorgabe); sharp, die Linien den Bildern am nächsten, für mehr Bytes. %2 werden in einer Qualität geschrieben.</translation>
    </message>
    <message>
        <source>--quality is for %1 videos: %2 animations are written at one quality.</source>
        <extracomment>%1 lists the videos&apos; formats, as in &quot;MP4 and WebM&quot;, %2 the other animations&apos; formats, as in &quot;GIF and WebP&quot;.</extracomment>
        <translation>--quality gilt für %1-Videos: %2-Animationen werden in einer Qualität geschrieben.</translation>
    </message>
</context>
<context>
    <name>RunDescription</name>
    <message>
        <source>Size %1, frame %2: the run stopped with an error.</source>
        <translation>Größe %1, Bild %2: Der Durchlauf wurde mit einem Fehler abgebrochen.</translation>
    </message>
    <message>
        <source>Size %1, frame %2.</source>
        <translation>Größe %1, Bild %2.</translation>
    </message>
    <message>
        <source>Run stopped with an error at frame %1, size %2.</source>
        <translation>Durchlauf bei Bild %1 mit einem Fehler abgebrochen, Größe %2.</translation>
    </message>
    <message>
        <source>Run finished: size %1, %2 frames%3.</source>
        <extracomment>%3 is empty or tells the highest value: &quot;, highest value 11.97&quot;.</extracomment>
        <translation>Durchlauf beendet: Größe %1, %2 Bilder%3.</translation>
    </message>
    <message>
        <source>Frame %1 of %2.</source>
        <translation>Bild %1 von %2.</translation>
    </message>
    <message>
        <source>A run is paused at frame %1 of %2, size %3.</source>
        <translation>Ein Durchlauf ist bei Bild %1 von %2 angehalten, Größe %3.</translation>
    </message>
    <message>
        <source>Frame %1 of %2 shown, size %3.</source>
        <translation>Bild %1 von %2 gezeigt, Größe %3.</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <extracomment>A frame stepped to while exploring, before the cursor&apos;s value: &quot;Frame 10&quot;.</extracomment>
        <translation>Bild %1</translation>
    </message>
    <message>
        <source>The heights drawn are A times e to the minus (x squared plus y squared) over 100, over the square root of 2 pi, in frame A.</source>
        <translation>Gezeichnet sind die Höhen A mal e hoch minus (x Quadrat plus y Quadrat) durch 100, durch die Wurzel aus 2 pi, in Bild A.</translation>
    </message>
    <message>
        <source>The peak goes from %1 in frame 1 to %2 in frame %3.</source>
        <translation>Der Gipfel geht von %1 in Bild 1 bis %2 in Bild %3.</translation>
    </message>
    <message>
        <source>The peak stays at %1.</source>
        <translation>Der Gipfel bleibt bei %1.</translation>
    </message>
    <message>
        <source>The peak grows by %1 a frame, to %2 in frame %3.</source>
        <translation>Der Gipfel wächst um %1 pro Bild, bis %2 in Bild %3.</translation>
    </message>
    <message>
        <source>The peak falls by %1 a frame, to %2 in frame %3.</source>
        <translation>Der Gipfel sinkt um %1 pro Bild, bis %2 in Bild %3.</translation>
    </message>
</context>
<context>
    <name>TAnimationExport</name>
    <message>
        <source>Only %1 animations can be written.</source>
        <extracomment>%1 lists the formats, as in &quot;GIF (.gif), WebP (.webp) and MP4 (.mp4)&quot;.</extracomment>
        <translation>Nur Animationen als %1 können geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 videos have no transparency: only %2 animations can be transparent.</source>
        <extracomment>%1 lists the videos&apos; formats, as in &quot;MP4 and WebM&quot;, %2 the formats that keep transparency, as in &quot;GIF (.gif) and WebP (.webp)&quot;.</extracomment>
        <translation>%1-Videos haben keine Transparenz: Nur Animationen als %2 können transparent sein.</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Range check error</source>
        <translation>Fehler bei Bereichsprüfung</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Zu wenig Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Unknown exception</source>
        <translation>Unbekannte Ausnahme</translation>
    </message>
</context>
<context>
    <name>TBrailleTable</name>
    <message>
        <source>The braille table %1 could not translate &quot;%2&quot;.</source>
        <translation>Die Brailletabelle %1 konnte „%2“ nicht übertragen.</translation>
    </message>
</context>
<context>
    <name>TChart</name>
    <message>
        <source>Pictures are taken at the chart&apos;s size on screen.</source>
        <translation>Bilder werden in der Größe des Diagramms auf dem Bildschirm aufgenommen.</translation>
    </message>
    <message>
        <source>Pictures are taken at %1 pixels.</source>
        <translation>Bilder werden mit %1 Pixeln aufgenommen.</translation>
    </message>
</context>
<context>
    <name>TChartExplorer</name>
    <message>
        <source>No points to explore.</source>
        <translation>Keine Punkte zum Erkunden.</translation>
    </message>
    <message>
        <source>Exploring ended.</source>
        <translation>Erkunden beendet.</translation>
    </message>
    <message>
        <source>No run to play yet.</source>
        <translation>Noch kein Durchlauf zum Abspielen.</translation>
    </message>
    <message>
        <source>No sound output.</source>
        <translation>Keine Tonausgabe.</translation>
    </message>
    <message>
        <source>No points here.</source>
        <translation>Hier keine Punkte.</translation>
    </message>
    <message>
        <source>Exploring: arrow keys move, Home and End go to the line&apos;s ends, Page Up and Page Down ten series, P to the highest point. S plays to the line&apos;s end, Shift+S to its start, C across the lines, G the point&apos;s growth; F and Shift+F make the sound faster and slower, R switches its pitch between the chart&apos;s scale and its own range. Escape stops exploring.</source>
        <translation>Erkunden: Pfeiltasten bewegen, Pos1 und Ende gehen an die Enden der Linie, Bild auf und Bild ab zehn Reihen, P zum höchsten Punkt. S spielt bis zum Ende der Linie, Umschalt+S bis zu ihrem Anfang, C quer über die Linien, G das Wachstum des Punkts; F und Umschalt+F machen den Ton schneller und langsamer, R schaltet seine Tonhöhe zwischen der Skala des Diagramms und seinem eigenen Bereich um. Esc beendet das Erkunden.</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <extracomment>Where a frame is shown without points: &quot;Frame 2. No points here.&quot;</extracomment>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A frame shown, then the cursor&apos;s value: &quot;Frame 10, 4.15&quot;.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Sound speed %1 times.</source>
        <translation>Tongeschwindigkeit %1-fach.</translation>
    </message>
    <message>
        <source>Pitch over each sound&apos;s own lowest to highest value.</source>
        <translation>Tonhöhe über den eigenen niedrigsten bis höchsten Wert jedes Tons.</translation>
    </message>
    <message>
        <source>Pitch on the chart&apos;s scale.</source>
        <translation>Tonhöhe auf der Skala des Diagramms.</translation>
    </message>
</context>
<context>
    <name>TChartExport</name>
    <message>
        <source>Save image</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>chart</source>
        <extracomment>The name a saved image gets unless the user gives another.</extracomment>
        <translation>diagramm</translation>
    </message>
    <message>
        <source>Copy image</source>
        <translation>Bild kopieren</translation>
    </message>
    <message>
        <source>The image could not be copied.

%1</source>
        <translation>Das Bild konnte nicht kopiert werden.

%1</translation>
    </message>
    <message>
        <source>Image copied to the clipboard.</source>
        <translation>Bild in die Zwischenablage kopiert.</translation>
    </message>
    <message>
        <source>The image could not be saved to %1.

%2</source>
        <translation>Das Bild konnte nicht unter %1 gespeichert werden.

%2</translation>
    </message>
    <message>
        <source>Image saved to %1.</source>
        <translation>Bild unter %1 gespeichert.</translation>
    </message>
    <message>
        <source>Only %1 files can be written.</source>
        <extracomment>%1 lists the formats, as in &quot;PNG, SVG and PDF&quot;.</extracomment>
        <translation>Nur %1-Dateien können geschrieben werden.</translation>
    </message>
    <message>
        <source>Image of %1 pixels copied to the clipboard.</source>
        <translation>Bild mit %1 Pixeln in die Zwischenablage kopiert.</translation>
    </message>
</context>
<context>
    <name>TChartMenu</name>
    <message>
        <source>Copy image</source>
        <translation>Bild kopieren</translation>
    </message>
    <message>
        <source>Save image…</source>
        <translation>Bild speichern…</translation>
    </message>
    <message>
        <source>Show values…</source>
        <translation>Werte anzeigen…</translation>
    </message>
    <message>
        <source>Restore view</source>
        <translation>Ansicht zurücksetzen</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Tiefe</translation>
    </message>
    <message>
        <source>Deeper</source>
        <translation>Tiefer</translation>
    </message>
    <message>
        <source>Shallower</source>
        <translation>Flacher</translation>
    </message>
    <message>
        <source>%1 percent, as stored</source>
        <translation>%1 Prozent, wie gespeichert</translation>
    </message>
    <message>
        <source>%1 percent, a square floor</source>
        <translation>%1 Prozent, ein quadratischer Boden</translation>
    </message>
    <message>
        <source>%1 percent</source>
        <translation>%1 Prozent</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Series colours</source>
        <translation>Farben der Reihen</translation>
    </message>
    <message>
        <source>High contrast</source>
        <translation>Hoher Kontrast</translation>
    </message>
    <message>
        <source>Colours by height</source>
        <translation>Farben nach Höhe</translation>
    </message>
</context>
<context>
    <name>TError</name>
    <message>
        <source>A frame of %L1 × %L2 pixels is too large: %3 allows at most %L4 pixels a side.</source>
        <translation>Ein Bild von %L1 × %L2 Pixeln ist zu groß: %3 erlaubt höchstens %L4 Pixel je Seite.</translation>
    </message>
    <message>
        <source>libimagequant could not make the frame&apos;s palette (error %1).</source>
        <translation>libimagequant konnte die Palette des Bildes nicht erstellen (Fehler %1).</translation>
    </message>
    <message>
        <source>GIF error %1</source>
        <translation>GIF-Fehler %1</translation>
    </message>
    <message>
        <source>The frame does not fit the animation.</source>
        <translation>Das Bild passt nicht zur Animation.</translation>
    </message>
    <message>
        <source>libimagequant gave no usable palette.</source>
        <translation>libimagequant lieferte keine brauchbare Palette.</translation>
    </message>
    <message>
        <source>The animation was not written whole.</source>
        <translation>Die Animation wurde nicht vollständig geschrieben.</translation>
    </message>
    <message>
        <source>%1 does not take the option %2.</source>
        <translation>%1 nimmt die Option %2 nicht an.</translation>
    </message>
    <message>
        <source>This FFmpeg has no %1 encoder (%2).</source>
        <translation>Dieses FFmpeg hat keinen %1-Encoder (%2).</translation>
    </message>
    <message>
        <source>The conversion to BT.709 video colours could not be set up.</source>
        <translation>Die Umwandlung in BT.709-Videofarben konnte nicht eingerichtet werden.</translation>
    </message>
    <message>
        <source>A video needs at least one frame.</source>
        <translation>Ein Video braucht mindestens ein Bild.</translation>
    </message>
    <message>
        <source>The device did not take the whole video.</source>
        <translation>Das Gerät hat nicht das ganze Video aufgenommen.</translation>
    </message>
    <message>
        <source>The WebP encoder failed.</source>
        <translation>Der WebP-Encoder ist gescheitert.</translation>
    </message>
    <message>
        <source>The WebP encoder could not be set up.</source>
        <translation>Der WebP-Encoder konnte nicht eingerichtet werden.</translation>
    </message>
    <message>
        <source>The video encoder could not be loaded: %1</source>
        <translation>Der Video-Encoder konnte nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>The video encoder could not be loaded: %1 is not the module it should be.</source>
        <translation>Der Video-Encoder konnte nicht geladen werden: %1 ist nicht das erwartete Modul.</translation>
    </message>
    <message>
        <source>A frame of %L1 × %L2 pixels is too large for video.</source>
        <translation>Ein Bild von %L1 × %L2 Pixeln ist zu groß für ein Video.</translation>
    </message>
    <message>
        <source>The drawing could not be started on the file.</source>
        <translation>Die Zeichnung konnte in der Datei nicht begonnen werden.</translation>
    </message>
    <message>
        <source>The drawing could not be finished.</source>
        <translation>Die Zeichnung konnte nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>Zu wenig Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>The WAV encoder failed.</source>
        <translation>Der WAV-Encoder ist gescheitert.</translation>
    </message>
    <message>
        <source>The sound is not whole stereo frames.</source>
        <translation>Der Ton besteht nicht aus ganzen Stereo-Frames.</translation>
    </message>
    <message>
        <source>The sound was not written whole.</source>
        <translation>Der Ton wurde nicht vollständig geschrieben.</translation>
    </message>
    <message>
        <source>A frame of %L1 × %L2 pixels is too large for %3: a video has at most %L4 pixels a side, and (width + %L5) × (height + %L5) below %L6, an odd side counting one more (%L7 × %L7 at most as a square).</source>
        <translation>Ein Bild von %L1 × %L2 Pixeln ist zu groß für %3: Ein Video hat höchstens %L4 Pixel je Seite und (Breite + %L5) × (Höhe + %L5) unter %L6, eine ungerade Seite um eins größer gezählt (höchstens %L7 × %L7 als Quadrat).</translation>
    </message>
    <message>
        <source>The WAV encoder could not be loaded: %1</source>
        <translation>Der WAV-Kodierer konnte nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>%1 is not a format for a still.</source>
        <translation>%1 ist kein Format für ein Standbild.</translation>
    </message>
    <message>
        <source>%1 is not a format for a tactile picture.</source>
        <translation>%1 ist kein Format für ein Tastbild.</translation>
    </message>
    <message>
        <source>The SVG writer could not be loaded: %1</source>
        <translation>Der SVG-Schreiber konnte nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>%1 is not the module it should be.</source>
        <translation>%1 ist nicht das erwartete Modul.</translation>
    </message>
</context>
<context>
    <name>TFileFormat</name>
    <message>
        <source>%1 (%2)</source>
        <extracomment>A format in a list of formats: its name, then the suffix of its files, as in &quot;GIF (.gif)&quot;.</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>Joins the names of formats in a list, as in &quot;GIF, WebP and MP4&quot;: %1 is the list so far, %2 the next name.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>Joins the last name of a list of formats, as in &quot;GIF, WebP and MP4&quot;.</extracomment>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <extracomment>Joins the last name of a list of formats, as in &quot;gif, webp or mp4&quot;.</extracomment>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>before a noun</comment>
        <extracomment>Joins the names of formats in a list before the word for what they are, as in &quot;PNG, SVG and PDF files&quot;: %1 is the list so far, %2 the next name.</extracomment>
        <translation>%1-, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>before a noun</comment>
        <extracomment>Joins the last name of a list of formats before the word for what they are, as in &quot;MP4 and WebM videos&quot;.</extracomment>
        <translation>%1- und %2</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <comment>before a noun</comment>
        <extracomment>Joins the last name of a list of formats before the word for what they are, as in &quot;a .mp4 or .webm video&quot;.</extracomment>
        <translation>%1- oder %2</translation>
    </message>
    <message>
        <source>Animated GIF (*.gif)</source>
        <translation>Animiertes GIF (*.gif)</translation>
    </message>
    <message>
        <source>Animated WebP (*.webp)</source>
        <translation>Animiertes WebP (*.webp)</translation>
    </message>
    <message>
        <source>MP4 video (*.mp4)</source>
        <translation>MP4-Video (*.mp4)</translation>
    </message>
    <message>
        <source>WebM video (*.webm)</source>
        <translation>WebM-Video (*.webm)</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>SVG-Zeichnung (*.svg)</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>PDF for swell paper or an embosser (*.pdf)</source>
        <translation>PDF für Schwellpapier oder einen Prägedrucker (*.pdf)</translation>
    </message>
    <message>
        <source>SVG for swell paper or an embosser (*.svg)</source>
        <translation>SVG für Schwellpapier oder einen Prägedrucker (*.svg)</translation>
    </message>
    <message>
        <source>CSV file (*.csv)</source>
        <translation>CSV-Datei (*.csv)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Gaussian bell</source>
        <translation>Gaußsche Glocke</translation>
    </message>
    <message>
        <source>Its title reads f equals e to the power of minus x squared minus y squared over 10, over the square root of 2 pi.</source>
        <translation>Der Titel lautet: f gleich e hoch minus x Quadrat minus y Quadrat durch 10, durch die Quadratwurzel aus 2 Pi.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Save animation</source>
        <translation>Animation speichern</translation>
    </message>
    <message>
        <source>animation</source>
        <extracomment>The name a saved animation gets unless the user gives another.</extracomment>
        <translation>animation</translation>
    </message>
    <message>
        <source>Save animation…</source>
        <translation>Animation speichern…</translation>
    </message>
    <message>
        <source>A run is in progress.</source>
        <translation>Ein Durchlauf läuft.</translation>
    </message>
    <message>
        <source>Run started.</source>
        <translation>Durchlauf gestartet.</translation>
    </message>
    <message>
        <source>Saving the animation…</source>
        <translation>Die Animation wird gespeichert…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Animation saved to %1.</source>
        <translation>Animation unter %1 gespeichert.</translation>
    </message>
    <message>
        <source>The animation could not be saved to %1.

%2</source>
        <translation>Die Animation konnte nicht unter %1 gespeichert werden.

%2</translation>
    </message>
    <message>
        <source>Go to…</source>
        <translation>Gehe zu…</translation>
    </message>
    <message>
        <source>Keys…</source>
        <translation>Tasten…</translation>
    </message>
    <message>
        <source>F1 for keys.</source>
        <translation>F1 für die Tasten.</translation>
    </message>
    <message>
        <source>Save tactile picture</source>
        <translation>Tastbild speichern</translation>
    </message>
    <message>
        <source>tactile</source>
        <extracomment>The name a saved tactile picture gets unless the user gives another.</extracomment>
        <translation>tastbild</translation>
    </message>
    <message>
        <source>Save tactile picture…</source>
        <translation>Tastbild speichern…</translation>
    </message>
    <message>
        <source>About gaussbell…</source>
        <translation>Über gaussbell…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>The tactile picture could not be saved to %1.

%2</source>
        <translation>Das Tastbild konnte nicht unter %1 gespeichert werden.

%2</translation>
    </message>
    <message>
        <source>Tactile picture saved to %1.</source>
        <translation>Tastbild unter %1 gespeichert.</translation>
    </message>
</context>
<context>
    <name>TFormZoom</name>
    <message>
        <source>Window zoom %L1 percent.</source>
        <translation>Fenstergröße %L1 Prozent.</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Größer</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Kleiner</translation>
    </message>
    <message>
        <source>Normal size</source>
        <translation>Normalgröße</translation>
    </message>
    <message>
        <source>Present</source>
        <translation>Vorführen</translation>
    </message>
    <message>
        <source>Window zoom</source>
        <translation>Fenstergröße</translation>
    </message>
    <message>
        <source>%L1 %</source>
        <extracomment>A step of the window&apos;s zoom in its menu: &quot;150 %&quot;.</extracomment>
        <translation>%L1 %</translation>
    </message>
    <message>
        <source>Window zoom %L1 percent: the screen has no room for more.</source>
        <translation>Fenstergröße %L1 Prozent: Der Bildschirm hat für mehr keinen Platz.</translation>
    </message>
    <message>
        <source>Presenting. Escape or F11 returns to the window.</source>
        <translation>Vorführung. Escape oder F11 führt zum Fenster zurück.</translation>
    </message>
    <message>
        <source>Back in the window.</source>
        <translation>Zurück im Fenster.</translation>
    </message>
</context>
<context>
    <name>TJumpDialog</name>
    <message>
        <source>Go to</source>
        <translation>Gehe zu</translation>
    </message>
    <message>
        <source>&amp;Frame:</source>
        <translation>&amp;Bild:</translation>
    </message>
    <message>
        <source>&amp;Series:</source>
        <translation>&amp;Reihe:</translation>
    </message>
    <message>
        <source>&amp;X:</source>
        <translation>&amp;X:</translation>
    </message>
</context>
<context>
    <name>TKeysWindow</name>
    <message>
        <source>Anywhere in the window</source>
        <translation>Überall im Fenster</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>this list of keys</source>
        <translation>diese Liste der Tasten</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab, Umschalt+Tab</translation>
    </message>
    <message>
        <source>the next or previous control: size field, Start, chart</source>
        <translation>das nächste oder vorige Element: Größenfeld, Start, Diagramm</translation>
    </message>
    <message>
        <source>In the size field</source>
        <translation>Im Größenfeld</translation>
    </message>
    <message>
        <source>digits, plus, minus</source>
        <translation>Ziffern, Plus, Minus</translation>
    </message>
    <message>
        <source>type a size, 20 to 100</source>
        <translation>eine Größe eingeben, 20 bis 100</translation>
    </message>
    <message>
        <source>Up, Down; Page Up, Page Down</source>
        <translation>Pfeil auf, Pfeil ab; Bild auf, Bild ab</translation>
    </message>
    <message>
        <source>step the size by 1; by 10</source>
        <translation>die Größe um 1 ändern; um 10</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Eingabetaste</translation>
    </message>
    <message>
        <source>start a run; the focus stays in the field</source>
        <translation>einen Durchlauf starten; der Fokus bleibt im Feld</translation>
    </message>
    <message>
        <source>On Start</source>
        <translation>Auf Start</translation>
    </message>
    <message>
        <source>Space, Return</source>
        <translation>Leertaste, Eingabetaste</translation>
    </message>
    <message>
        <source>draw the thirty frames</source>
        <translation>die dreißig Bilder zeichnen</translation>
    </message>
    <message>
        <source>On the chart</source>
        <translation>Im Diagramm</translation>
    </message>
    <message>
        <source>arrow keys</source>
        <translation>Pfeiltasten</translation>
    </message>
    <message>
        <source>turn the chart, 5 degrees a press</source>
        <translation>das Diagramm drehen, 5 Grad pro Druck</translation>
    </message>
    <message>
        <source>plus, minus</source>
        <translation>Plus, Minus</translation>
    </message>
    <message>
        <source>zoom in and out</source>
        <translation>vergrößern und verkleinern</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>back to the view it started with</source>
        <translation>zurück zur Ansicht vom Anfang</translation>
    </message>
    <message>
        <source>Shift+F10, the Menu key</source>
        <translation>Umschalt+F10, die Menütaste</translation>
    </message>
    <message>
        <source>the chart&apos;s menu</source>
        <translation>das Menü des Diagramms</translation>
    </message>
    <message>
        <source>Ctrl+C; Ctrl+S</source>
        <translation>Strg+C; Strg+S</translation>
    </message>
    <message>
        <source>copy the picture; save it</source>
        <translation>das Bild kopieren; speichern</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Strg+Umschalt+S</translation>
    </message>
    <message>
        <source>save the run as an animation or a video</source>
        <translation>den Durchlauf als Animation oder Video speichern</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Strg+T</translation>
    </message>
    <message>
        <source>the values as a table</source>
        <translation>die Werte als Tabelle</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>pause and resume a run; after it, replay its frames</source>
        <translation>einen Durchlauf anhalten und fortsetzen; danach seine Bilder wiederholen</translation>
    </message>
    <message>
        <source>comma, period</source>
        <translation>Komma, Punkt</translation>
    </message>
    <message>
        <source>the previous, the next frame</source>
        <translation>das vorige, das nächste Bild</translation>
    </message>
    <message>
        <source>Ctrl+Home, Ctrl+End</source>
        <translation>Strg+Pos1, Strg+Ende</translation>
    </message>
    <message>
        <source>the first, the last frame</source>
        <translation>das erste, das letzte Bild</translation>
    </message>
    <message>
        <source>left and right bracket</source>
        <translation>linke und rechte eckige Klammer</translation>
    </message>
    <message>
        <source>the run slower, faster</source>
        <translation>den Durchlauf langsamer, schneller</translation>
    </message>
    <message>
        <source>Ctrl+G</source>
        <translation>Strg+G</translation>
    </message>
    <message>
        <source>go to a frame, or to a series and an X</source>
        <translation>zu einem Bild gehen, oder zu einer Reihe und einem X</translation>
    </message>
    <message>
        <source>explore the values point by point</source>
        <translation>die Werte Punkt für Punkt erkunden</translation>
    </message>
    <message>
        <source>Exploring</source>
        <translation>Beim Erkunden</translation>
    </message>
    <message>
        <source>Left, Right</source>
        <translation>Pfeil links, Pfeil rechts</translation>
    </message>
    <message>
        <source>the previous, the next point along the line</source>
        <translation>der vorige, der nächste Punkt entlang der Linie</translation>
    </message>
    <message>
        <source>Up, Down</source>
        <translation>Pfeil auf, Pfeil ab</translation>
    </message>
    <message>
        <source>the line behind, the line in front</source>
        <translation>die Linie dahinter, die Linie davor</translation>
    </message>
    <message>
        <source>Home, End</source>
        <translation>Pos1, Ende</translation>
    </message>
    <message>
        <source>the line&apos;s first, last point</source>
        <translation>der erste, der letzte Punkt der Linie</translation>
    </message>
    <message>
        <source>Page Up, Page Down</source>
        <translation>Bild auf, Bild ab</translation>
    </message>
    <message>
        <source>ten lines back, ten lines forward</source>
        <translation>zehn Linien nach hinten, zehn nach vorn</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>the highest point</source>
        <translation>der höchste Punkt</translation>
    </message>
    <message>
        <source>S; Shift+S</source>
        <translation>S; Umschalt+S</translation>
    </message>
    <message>
        <source>hear the line from the point to its end; to its start</source>
        <translation>die Linie vom Punkt bis zu ihrem Ende hören; bis zu ihrem Anfang</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>hear across the lines at the point&apos;s X</source>
        <translation>quer über die Linien beim X des Punkts hören</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>hear the point grow through the run</source>
        <translation>den Punkt durch den Durchlauf wachsen hören</translation>
    </message>
    <message>
        <source>F; Shift+F</source>
        <translation>F; Umschalt+F</translation>
    </message>
    <message>
        <source>the sound faster; slower</source>
        <translation>der Ton schneller; langsamer</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>the pitch on the chart&apos;s scale, or over the sound&apos;s own values</source>
        <translation>die Tonhöhe auf der Skala des Diagramms oder über die eigenen Werte des Tons</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>say the exploring keys</source>
        <translation>die Tasten zum Erkunden sagen</translation>
    </message>
    <message>
        <source>Return, Escape</source>
        <translation>Eingabetaste, Esc</translation>
    </message>
    <message>
        <source>stop exploring</source>
        <translation>das Erkunden beenden</translation>
    </message>
    <message>
        <source>%1:</source>
        <extracomment>A group&apos;s title in the list of keys: &quot;On the chart:&quot;.</extracomment>
        <translation>%1:</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <extracomment>A line of the list of keys: &quot;F1: this list of keys.&quot;</extracomment>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
</context>
<context>
    <name>TPictureSizeMenu</name>
    <message>
        <source> pixels</source>
        <extracomment>After the number of a picture&apos;s width or height in the size dialog.</extracomment>
        <translation> Pixel</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <extracomment>A picture&apos;s size: width × height, in pixels.</extracomment>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>Picture size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Höhe:</translation>
    </message>
    <message>
        <source>As shown (%1)</source>
        <extracomment>The picture size item for the chart&apos;s own size on screen: &quot;As shown (400 × 250)&quot;.</extracomment>
        <translation>Wie angezeigt (%1)</translation>
    </message>
    <message>
        <source>Other size (%1)…</source>
        <extracomment>The picture size item that asks for a size; with a size typed before, it names it.</extracomment>
        <translation>Andere Größe (%1)…</translation>
    </message>
    <message>
        <source>Other size…</source>
        <translation>Andere Größe…</translation>
    </message>
</context>
<context>
    <name>TRunPlayer</name>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Half</source>
        <translation>Halb</translation>
    </message>
    <message>
        <source>Quarter</source>
        <translation>Viertel</translation>
    </message>
    <message>
        <source>Eighth</source>
        <translation>Achtel</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation>Vorheriges Bild</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation>Nächstes Bild</translation>
    </message>
    <message>
        <source>First frame</source>
        <translation>Erstes Bild</translation>
    </message>
    <message>
        <source>Last frame</source>
        <translation>Letztes Bild</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Langsamer</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Schneller</translation>
    </message>
    <message>
        <source>
A run: Space pauses, resumes or replays, comma and period step, Ctrl+Home and Ctrl+End go to the first and last frame, [ and ] make it slower and faster.</source>
        <translation>
Ein Durchlauf: Leertaste hält an, setzt fort oder spielt erneut ab, Komma und Punkt gehen bildweise, Strg+Pos1 und Strg+Ende springen zum ersten und letzten Bild, [ und ] machen ihn langsamer und schneller.</translation>
    </message>
    <message>
        <source>Speed: normal, a frame every refresh.</source>
        <translation>Geschwindigkeit: normal, ein Bild pro Bildwiederholung.</translation>
    </message>
    <message>
        <source>Speed: %1, a frame every %2 refreshes.</source>
        <translation>Geschwindigkeit: %1, ein Bild alle %2 Bildwiederholungen.</translation>
    </message>
    <message>
        <source>Its frames could not be kept for stepping through: not enough memory.</source>
        <translation>Seine Bilder konnten nicht zum Durchblättern aufbewahrt werden: nicht genug Speicher.</translation>
    </message>
    <message>
        <source>Paused. %1</source>
        <translation>Angehalten. %1</translation>
    </message>
    <message>
        <source>A run is in progress.</source>
        <translation>Ein Durchlauf läuft.</translation>
    </message>
    <message>
        <source>Run resumed.</source>
        <translation>Durchlauf fortgesetzt.</translation>
    </message>
    <message>
        <source>No frames to step through: the run&apos;s frames could not be kept, not enough memory.</source>
        <translation>Keine Bilder zum Durchblättern: Die Bilder des Durchlaufs konnten nicht aufbewahrt werden, nicht genug Speicher.</translation>
    </message>
    <message>
        <source>No run to step through yet.</source>
        <translation>Noch kein Durchlauf zum Durchblättern.</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Erneut abspielen</translation>
    </message>
</context>
<context>
    <name>TSaveFileDialog</name>
    <message>
        <source>%1 cannot be written: its type is not one this program writes.

Choose one of: %2.</source>
        <translation>%1 kann nicht geschrieben werden: Dateien dieses Typs schreibt dieses Programm nicht.

Wählen Sie einen dieser Typen: %2.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
</context>
<context>
    <name>TStillExport</name>
    <message>
        <source>Only %1 stills can be written.</source>
        <extracomment>%1 lists the formats, as in &quot;PNG (.png), SVG (.svg) and PDF (.pdf)&quot;.</extracomment>
        <translation>Nur Standbilder als %1 können geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>TTactilePage</name>
    <message>
        <source>The braille table %1 writes eight-dot cells; the page takes six-dot braille.</source>
        <translation>Die Brailletabelle %1 schreibt achtpunktige Zeichen; die Seite nimmt sechspunktige Brailleschrift.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too long for a line of braille on the page.</source>
        <translation>„%1“ ist zu lang für eine Braillezeile der Seite.</translation>
    </message>
</context>
<context>
    <name>TValuesModel</name>
    <message>
        <source>no value</source>
        <extracomment>Said for an empty cell, which shows nothing.</extracomment>
        <translation>kein Wert</translation>
    </message>
</context>
<context>
    <name>TValuesWindow</name>
    <message>
        <source>Save values</source>
        <translation>Werte speichern</translation>
    </message>
    <message>
        <source>&amp;Save as CSV…</source>
        <translation>Als CSV &amp;speichern…</translation>
    </message>
    <message>
        <source>values</source>
        <extracomment>The name a saved table of values gets unless the user gives another.</extracomment>
        <translation>werte</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Werte</translation>
    </message>
    <message>
        <source>The arrow keys move from cell to cell, Shift with them selects. Ctrl+C copies the selection with its headers, Ctrl+S saves the table as CSV.</source>
        <translation>Die Pfeiltasten gehen von Zelle zu Zelle, mit Umschalt wählen sie aus. Strg+C kopiert die Auswahl mit ihren Überschriften, Strg+S speichert die Tabelle als CSV.</translation>
    </message>
    <message>
        <source>Save the whole table as CSV (Ctrl+S)</source>
        <translation>Die ganze Tabelle als CSV speichern (Strg+S)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Save as CSV…</source>
        <translation>Als CSV speichern…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>There are no values to copy.</source>
        <translation>Es gibt keine Werte zum Kopieren.</translation>
    </message>
    <message>
        <source>Copied one cell with its headers.</source>
        <translation>Eine Zelle mit ihren Überschriften kopiert.</translation>
    </message>
    <message>
        <source>Copied 1 row by %L1 columns with their headers.</source>
        <translation>1 Zeile mal %L1 Spalten mit ihren Überschriften kopiert.</translation>
    </message>
    <message>
        <source>Copied %L1 rows by 1 column with their headers.</source>
        <translation>%L1 Zeilen mal 1 Spalte mit ihren Überschriften kopiert.</translation>
    </message>
    <message>
        <source>Copied %L1 rows by %L2 columns with their headers.</source>
        <translation>%L1 Zeilen mal %L2 Spalten mit ihren Überschriften kopiert.</translation>
    </message>
    <message>
        <source>The values could not be saved to %1.

%2</source>
        <translation>Die Werte konnten nicht unter %1 gespeichert werden.

%2</translation>
    </message>
    <message>
        <source>Values saved to %1.</source>
        <translation>Werte unter %1 gespeichert.</translation>
    </message>
    <message>
        <source>One row a series, one column an X</source>
        <translation>Eine Zeile je Reihe, eine Spalte je X</translation>
    </message>
</context>
<context>
    <name>TactileExport</name>
    <message>
        <source>There is no braille table %1.</source>
        <translation>Es gibt keine Brailletabelle %1.</translation>
    </message>
    <message>
        <source>Gaussian bell</source>
        <extracomment>The title of the tactile picture, read in braille.</extracomment>
        <translation>Gaußsche Glocke</translation>
    </message>
    <message>
        <source>Size %1, frame %2</source>
        <extracomment>Under the tactile picture&apos;s title: %1 is the grid size, %2 the frame.</extracomment>
        <translation>Größe %1, Bild %2</translation>
    </message>
    <message>
        <source>Side view</source>
        <extracomment>The heading of the tactile picture&apos;s profile of the bell, seen from the side.</extracomment>
        <translation>Seitenansicht</translation>
    </message>
    <message>
        <source>Top view</source>
        <extracomment>The heading of the tactile picture&apos;s rings of equal height, the bell seen from above.</extracomment>
        <translation>Draufsicht</translation>
    </message>
    <message>
        <source>height %1</source>
        <extracomment>A row of the tactile picture&apos;s key: the line style of the ring at height %1.</extracomment>
        <translation>Höhe %1</translation>
    </message>
    <message>
        <source>edge of the grid</source>
        <extracomment>A row of the tactile picture&apos;s key: the thin line around the grid, seen from above.</extracomment>
        <translation>Rand des Gitters</translation>
    </message>
    <message>
        <source>A tactile picture is written as %1.</source>
        <extracomment>%1 lists the tactile picture&apos;s formats, as in &quot;PDF (.pdf) or SVG (.svg)&quot;.</extracomment>
        <translation>Ein Tastbild wird als %1 geschrieben.</translation>
    </message>
</context>
</TS>
