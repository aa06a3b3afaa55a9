#include "CDirectoryManipulator.h"

#include "CFileManipulator.h"
#include "WinFile.h"

bool CDirectoryManipulator::CreateDirectory(const CZentaDirectoryPath& folder)
{
    if (folder.DirectoryExists())
        return true;
    CZentaDirectoryPath parent(folder);
    if (parent.RemoveLastSubdirectoryFromPath())
        CreateDirectory(parent);
    return ::CreateDirectory(folder.GetDirectoryPathString(), nullptr) != FALSE;
}

bool CDirectoryManipulator::RemoveDirectory(const CZentaDirectoryPath& folder)
{
    if (!folder.DirectoryExists())
        return true;
    return ::RemoveDirectory(folder.GetDirectoryPathString()) != FALSE;
}

bool CDirectoryManipulator::RemoveFilesFromDirectory(const CZentaDirectoryPath& folder,
                                                     const CAtlString& pattern)
{
    CAtlArray<CZentaFilePath> files;
    folder.FindFilesInDirectory(pattern, files);
    for (unsigned i = 0; i < files.GetCount(); ++i)
        CFileManipulator::DeleteFile(files[i]);
    return true;
}

bool CDirectoryManipulator::RemoveAllFilesAndSubDirectories(const CZentaDirectoryPath& folder)
{
    CAtlArray<CZentaDirectoryPath> subFolders;
    folder.ListSubDirectories(L"*", subFolders, true);
    for (unsigned i = 0; i < subFolders.GetCount(); ++i) {
        RemoveAllFilesAndSubDirectories(subFolders[i]);
        RemoveDirectory(subFolders[i]);
    }
    return RemoveFilesFromDirectory(folder, L"*");
}

bool CDirectoryManipulator::RemoveDirectoryAndContents(const CZentaDirectoryPath& folder)
{
    RemoveAllFilesAndSubDirectories(folder);
    return RemoveDirectory(folder);
}

HRESULT CDirectoryManipulator::RecursivelyCopyDirectory(const CZentaDirectoryPath& source,
                                                        const CZentaDirectoryPath& target,
                                                        bool move)
{
    if (!source.DirectoryExists())
        return E_FAIL;
    // A target inside the source would be copied into itself without end.
    if (target.IsSubdirectoryOf(source) && !target.IsEqualPath(source))
        return E_FAIL;
    CreateDirectory(target);

    CAtlArray<CZentaFilePath> files;
    source.FindFilesInDirectory(L"*", files);
    for (unsigned i = 0; i < files.GetCount(); ++i) {
        const CZentaFilePath targetFile = target.CreateFilePath(files[i].GetFileName());
        if (move)
            CFileManipulator::MoveFileTo(files[i], targetFile);
        else
            CFileManipulator::CopyFileTo(files[i], targetFile, false);
    }

    CAtlArray<CZentaDirectoryPath> subFolders;
    source.ListSubDirectories(L"*", subFolders, false);
    for (unsigned i = 0; i < subFolders.GetCount(); ++i) {
        CZentaDirectoryPath targetSub(target);
        targetSub.AddDirectoryToPath(subFolders[i].GetLastDirectoryName());
        CreateDirectory(targetSub);
        const HRESULT result = RecursivelyCopyDirectory(subFolders[i], targetSub, move);
        if (FAILED(result))
            return result;
    }
    return S_OK;
}
