#include "AnnotationFileReference.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <tinyxml.h>

#include "CFileManipulator.h"
#include "CXMLAnnotationHelper.h"
#include "ExclusiveTempFile.h"
#include "ZentaDrawImageHelper.h"

namespace {
// A taken name is retried with a numbered one, as an exclusive temp file is made.
constexpr int kMoveAttempts = 100;

bool HasParentStep(const CAtlString& name)
{
    const int n = name.GetLength();
    for (int start = 0; start <= n;) {
        int end = start;
        while (end < n && name[end] != L'/' && name[end] != L'\\')
            ++end;
        if (end - start == 2 && name[start] == L'.' && name[start + 1] == L'.')
            return true;
        start = end + 1;
    }
    return false;
}
}  // namespace

bool IsNameBeneathFolder(const CAtlString& name)
{
    if (name.IsEmpty() || name[0] == L'/' || name[0] == L'\\' || name.Find(L':') >= 0)
        return false;
    return !HasParentStep(name);
}

CAnnotationFileReference::~CAnnotationFileReference()
{
    if (m_decoded)
        CFileManipulator::DeleteFile(file);
}

HRESULT CAnnotationFileReference::Read(TiXmlElement* element, const char* reference, const wchar_t* storedPrefix,
                                       const CAtlString& decodedPrefix)
{
    return ReadReference(element, reference, storedPrefix, &decodedPrefix);
}

HRESULT CAnnotationFileReference::ReadKeepingData(TiXmlElement* element, const char* reference,
                                                  const wchar_t* storedPrefix)
{
    return ReadReference(element, reference, storedPrefix, nullptr);
}

// A data reference is decoded into a file named by `decodedPrefix`, or kept in memory without one.
HRESULT CAnnotationFileReference::ReadReference(TiXmlElement* element, const char* reference,
                                                const wchar_t* storedPrefix, const CAtlString* decodedPrefix)
{
    kind = MISSING;
    if (!reference || !*reference)
        return S_OK;
    if (HasBase64Prefix(reference)) {
        const long length = long(std::strlen(reference));
        if (!decodedPrefix) {
            const HRESULT hr = DecodeBase64Reference(reference, length, bytes, extension);
            if (FAILED(hr))
                return hr;
        } else {
            const HRESULT hr = CreateTempFileFromBase64Bytes(reference, length, &file, CAtlString(), *decodedPrefix);
            if (FAILED(hr))
                return hr;
            m_decoded = true;
            m_decodedPrefix = *decodedPrefix;
        }
        kind = DATA;
        return S_OK;
    }
    const CAtlString text(reference);
    const int prefixLength = int(std::wcslen(storedPrefix));
    if (text.Left(prefixLength).CompareNoCase(storedPrefix) == 0) {
        if (!HasParentStep(text)) {
            storedName = text;
            kind = STORED;
        }
        return S_OK;
    }
    ReadLocalPath(element, reference);
    return S_OK;
}

void CAnnotationFileReference::ReadLocalPath(TiXmlElement* element, const char* path)
{
    kind = MISSING;
    if (path && *path && CXMLAnnotationHelper::GetOrigin(element) == XmlOrigin::InProcess) {
        file = CZentaFilePath(CAtlString(path));
        kind = LOCAL;
    }
}

bool CAnnotationFileReference::MoveDecodedFile(const CAtlString& prefix, CZentaFilePath& moved)
{
    if (!m_decoded)
        return false;
    if (!prefix.IsEmpty() && prefix == m_decodedPrefix) {
        m_decoded = false;
        moved = file;
        return true;
    }
    const CAtlStringA from = file.GetFilePathStringA();
    for (int attempt = 0; attempt < kMoveAttempts; ++attempt) {
        CAtlString name = prefix;
        if (attempt > 0)
            name.AppendFormat(L"(%d)", attempt);
        const CZentaFilePath candidate = CZentaFilePath::CreateTempFileName(file.GetFileExtension(), name);
        if (renameat2(AT_FDCWD, from, AT_FDCWD, candidate.GetFilePathStringA(), RENAME_NOREPLACE) == 0) {
            m_decoded = false;
            file = moved = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

HRESULT SavePictureToNewTempFile(const SDImagePtr& picture, CZentaFilePath& file)
{
    FILE* made = CreateExclusiveTempFile(L".png", L"QLKTemp", file);
    if (!made)
        return E_FAIL;
    std::fclose(made);
    const HRESULT hr = ZentaDrawImageHelper::ZentaDrawImageSave(picture, file.GetFilePathString());
    if (FAILED(hr))
        CFileManipulator::DeleteFile(file);
    return hr;
}

bool CopyToNewTempFile(const CZentaFilePath& source, const CAtlString& prefix, CZentaFilePath& copy)
{
    FILE* made = CreateExclusiveTempFile(source.GetFileExtension(), prefix, copy);
    if (!made)
        return false;
    std::fclose(made);
    if (CFileManipulator::CopyFileTo(source, copy, false))
        return true;
    CFileManipulator::DeleteFile(copy);
    copy.Empty();
    return false;
}
