#pragma once
// The steps of opening a document, in the order Load takes them; each fails with
// `error` naming what it refused.

#include "VTExperimentJsonFormat.h"

#include <VTCore/JsonDocumentScanner.h>

#include <QByteArray>
#include <QJsonObject>
#include <wx/string.h>

namespace Vantrel {

class JsonFieldReader;
class VTExperiment;

// The whole file, within the size limit: read what is there, not a buffer of the limit.
bool ReadDocumentFile(const wxString& file, QByteArray& bytes, wxString& error);
// One pass finds the envelope and each element without building a tree of the whole
// file; only then is anything parsed, the envelope and one element at a time.
bool ScanDocument(const QByteArray& bytes, ScannedDocument& scanned, wxString& error);
// The root object without its list of elements, which the scan took apart.
bool ParseDocumentEnvelope(const QByteArray& bytes, const ScannedDocument& scanned, QJsonObject& envelope,
                           wxString& error);
// Loaded when the file names this format in a version this reader knows.
VTExperimentJsonFormat::LoadResult CheckDocumentFormatAndVersion(JsonFieldReader& root, wxString& error);
bool ReadDocumentSettings(JsonFieldReader& root, VTExperiment& experiment);
// A list of elements was taken apart by the scan; anything else under "elements" is
// still in the envelope and refused here.
bool DocumentElementsAreAList(JsonFieldReader& root);
// Element `number` (from 1): parsed, checked and added to its list. An element is
// named only when it fails: most never do, and a document may hold very many.
bool ReadDocumentElement(const QByteArray& bytes, const ScannedDocument::Range& range, int number,
                         VTExperiment& experiment, wxString& error);

// The model keeps its texts as wide characters, several times the bytes they take in
// the file: the file's bytes that have been read into it are handed back to the system
// as the elements are read (whole pages, a few at a time), so the two are not held in
// full at once. The envelope is parsed before any element, and elements come in the
// file's order: nothing reads the bytes before the next element again.
class ReadBytesRelease
{
public:
    explicit ReadBytesRelease(QByteArray& bytes) : m_Data(bytes.data()) {}

    // Every byte before `end` has been read.
    void Before(qsizetype end);

private:
    char* m_Data;
    qsizetype m_Released = 0;
};

}  // namespace Vantrel
