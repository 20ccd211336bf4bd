#pragma once

// The block library of the scheme editor: reusable drawings kept under one base folder (a project's
// SchemesLibrary). Each library is a sub-folder; each of its blocks one ".dgo" file named after the block.
// Libraries are read only when asked (LoadLibraries), and a block is written the moment it is added.

#include "platform/diagram/DiagramFile.h"
#include "platform/diagram/DiagramObject.h"

#include <QObject>
#include <QString>

#include <vector>

namespace sprout {

class TDiagram;

struct TDgrLibraryItem
{
    QString Name;     // the file name without ".dgo"
    QString FilePath; // full path
    TDiagramObjects Objects;
};

struct TDgrLibrary
{
    QString Name; // the sub-folder's name
    QString Folder;
    std::vector<TDgrLibraryItem> Items; // by name
};

// A library or block name that can be a file name of its own: no folder separators, no "." or "..".
bool IsValidLibraryName(const QString &name);

// The folder-based store of the libraries (the filer): where they lie and how a block file is named.
class TDgrLibraryFolderFiler
{
public:
    QString BaseFolder() const { return fBaseFolder; }
    void SetBaseFolder(const QString &folder) { fBaseFolder = folder; }
    QString Extension() const { return QStringLiteral(".dgo"); }

private:
    QString fBaseFolder;
};

class TDgrLibraryManager : public QObject
{
    Q_OBJECT

public:
    explicit TDgrLibraryManager(QObject *parent = nullptr);

    TDgrLibraryFolderFiler &Filer() { return fFiler; }
    const TDgrLibraryFolderFiler &Filer() const { return fFiler; }

    const std::vector<TDgrLibrary> &Libraries() const { return fLibraries; }
    int LibraryIndex(const QString &name) const;

    // Reads every library below the base folder. Block files that cannot be read are left out and named
    // in the result's detail; the libraries that could be read are kept.
    TDiagramResult LoadLibraries();
    bool Loaded() const { return fLoaded; }

    // Makes the library's folder. False (with a reason) for a bad or used name.
    bool AddLibrary(const QString &name, QString *error = nullptr);
    bool DeleteLibrary(int library, QString *error = nullptr);
    // Writes the diagram's selection as a block of the library; an existing block of that name is replaced.
    TDiagramResult AddItem(int library, const QString &name, const TDiagram &diagram);
    TDiagramResult AddItem(int library, const QString &name, const TDiagramObjects &objects);
    bool DeleteItem(int library, int item, QString *error = nullptr);

    static TDiagramResult ReadItem(const QString &path, TDgrLibraryItem &item);

signals:
    void Changed();

private:
    TDgrLibraryFolderFiler fFiler;
    std::vector<TDgrLibrary> fLibraries;
    bool fLoaded = false;
};

} // namespace sprout
