#pragma once
// The settings of the formula pictures, kept in the program's own settings file:
// the MathJax address (a local copy by default; nothing is fetched from the
// network) and the browser-emulation value that the formula windows record when
// they are created.

#include <QSettings>
#include <QString>

namespace zant::formula {

// Settings keys.
inline constexpr char kMathJaxAddressKey[] = "Formula/MathJaxAddress";
inline constexpr char kMathJaxTutorialKey[] = "Formula/MathJaxTutorial";
inline constexpr char kEmulationGroup[] = "FeatureControl/FEATURE_BROWSER_EMULATION";
inline constexpr int kEmulationValue = 11001;

// The local MathJax copy: Debian's libjs-mathjax as a file address.
QString defaultMathJaxAddress();

// The MathJax script address (without its configuration query): the setting,
// or the local copy when the setting is absent or empty.
QString mathJaxAddress(const QSettings &settings);
QString mathJaxAddress();

// The MathJax tutorial page that the windows' "MathJax" buttons open: the setting,
// or a public tutorial and quick reference when the setting is absent.
QString mathJaxTutorialAddress();

// Records the browser-emulation value under the running program's file name
// (name and extension, no folder): written only when absent or different, so a
// second call writes nothing. Returns true when it wrote. Throws IoError when the
// settings file cannot be written.
bool SetPermissions(QSettings &settings);
bool SetPermissions();

} // namespace zant::formula
