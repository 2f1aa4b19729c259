// SPDX-License-Identifier: GPL-3.0-or-later
// About gaussbell, from the chart's menu: the version, what the program is, its copyright and
// licence (GPL-3.0-or-later, whose whole text a button shows, built into the program so that it
// is there wherever the program is), and the libraries it stands on with their versions, each
// as the library tells it at run time where it can. The video module's FFmpeg is loaded for it
// when no video has loaded it yet.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// "Qt 6.4.2", "giflib 5.2.1", ..., "FFmpeg 5.1.6 (libavformat 59.27.100, ...)",
// "libsndfile 1.2.0": every library the program writes or shows with, one an entry.
[[nodiscard]] QStringList LinkedLibraries();

// The box's text: the version, a line on what the program is, the copyright and licence, and
// LinkedLibraries.
[[nodiscard]] QString AboutText();

// The licence's whole text, the GNU General Public License version 3.
[[nodiscard]] QString LicenceText();

// Shows the box over Parent, modal; its Licence… button shows the licence's text.
void ShowAbout(QWidget* Parent);
