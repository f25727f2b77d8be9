#pragma once
// The windows the start-up knows; each is built in its own folder, the first time it is
// wanted, and this header only gathers them for the start-up.

#include <QPointer>
#include <QWidget>

// The read-aloud window.
#include "shell/readaloud/tfseltext.h"

// The resource summary.
#include "shell/summary/tfreszant.h"

// The symbol picker.
#include "shell/tools/symbols/tfsymbol.h"

// The polygon lab.
#include "labs/polygonlab/polygonlabplayer.h"

// The vector lab.
#include "labs/vectorlab/vectorlabplayer.h"

// The matrix generator.
#include "labs/algebra/matricesplayer.h"

// The formula editor window.
#include "shell/tools/formulaeditor/tfvadorovazu.h"

// The project archiver.
#include "shell/archiver/tfziparhivator.h"
