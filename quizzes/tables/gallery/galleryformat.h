#pragma once
// The image gallery package (".gim"): a packed file archive of the pictures in slot
// order, each under its bare file name. Headless.

#include <QString>
#include <QStringList>

namespace zant {
class PackageFolder;
}

namespace zant::tables {

// The picture extensions a single picture file may have ("bmp,png,jpg,jpeg").
inline const QString kPictureExtensions = QStringLiteral("bmp,png,jpg,jpeg");

// The package's extension.
inline const QString kGalleryExt = QStringLiteral(".gim");

// The package path for a chosen name: ".gim" appended unless the name holds it.
QString galleryPackagePath(const QString &chosen);

// Packs the slot pictures in order into the package, written whole. Throws UserError
// when a slot holds no picture or its file is missing, or when two pictures have one
// file name (the message names both slots; nothing written), IoError when writing
// fails (the old package stays).
void writeGallery(const QStringList &slots, const QString &package);

// Unpacks the package into a new folder beside the window's own work folder
// (folder.unpacked(), kept by the caller once it has read the pictures); the member
// names (bare, in archive order) are appended to `names` once all are unpacked
// (nothing is unpacked when the package is refused).
void readGallery(const QString &package, PackageFolder &folder, QStringList &names);

} // namespace zant::tables
