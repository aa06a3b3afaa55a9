#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <tinyxml.h>

#include "CAnnProp.h"
#include "CAnnotationManipulator.h"
#include "CoAnnotationDownloadImage.h"
#include "GoldenImage.h"
#include "IAnnotationDownloadHelper.h"
#include "PictureTestSupport.h"

namespace download_test {
using namespace picture_test_support;

struct RecordingHelper : IAnnotationDownloadHelper {
    explicit RecordingHelper(HRESULT answer) : answer(answer) {}
    HRESULT ConfirmAnnotationDelete(long id) override
    {
        ids.push_back(id);
        return answer;
    }
    HRESULT PerformAnnotationDelete(CComPtr<IAnnotation4Base>) override { return Note("delete"); }
    HRESULT ConfirmCancellation(CComPtr<IAnnotation4Base>) override { return Note("cancel"); }
    HRESULT HandleRedo(CComPtr<IAnnotation4Base>) override { return Note("redo"); }
    HRESULT ConfirmCancellationForPage(CComPtr<IAnnotation4Base>) override { return Note("cancel page"); }
    HRESULT Note(const char* call)
    {
        calls.push_back(call);
        return answer;
    }
    HRESULT answer;
    std::vector<long> ids;
    std::vector<std::string> calls;
};

CComPtr<IAnnotation4Base> NewImage()
{
    return CreateAnnotationObject(ANNOTATION_DOWNLOADIMAGE, nullptr);
}

// Clears every annotation's registration left by a test.
void Forget(std::initializer_list<IAnnotation4Base*> annotations)
{
    for (IAnnotation4Base* a : annotations) {
        while (CAnnotationManipulator::GetDownloadRefCount(a) > 0)
            CAnnotationManipulator::DecrementDownloadRefCount(a);
        CAnnotationManipulator::ClearDownloadProperties(a);
    }
}

TEST(DownloadRegistry, SharedTagKeepsTheFirstHelperAndOneCounter)
{
    EnsureApplication();
    EXPECT_EQ(0xFFFFFFFFul, FindDownloadIndexForTag(7));
    RecordingHelper first(S_OK), second(S_OK);
    CComPtr<IAnnotation4Base> a = NewImage(), b = NewImage();
    a->PutProperty(CLongProp(6, 11));
    CAnnotationManipulator::InitializeDownloadProperties(a, 7, &first, true);
    CAnnotationManipulator::InitializeDownloadProperties(b, 7, &second, true);
    EXPECT_EQ(2, CAnnotationManipulator::GetDownloadRefCount(a));
    EXPECT_EQ(7, CAnnotationManipulator::GetDownloadTag(b));
    EXPECT_TRUE(CAnnotationManipulator::IsDownloadAnnotation(b));
    EXPECT_EQ(S_OK, CAnnotationManipulator::ConfirmDownloadAnnotationDelete(a));
    EXPECT_EQ(std::vector<long>{11}, first.ids);
    EXPECT_TRUE(second.ids.empty());
    // Clearing at count 2 only drops the annotation's tag.
    EXPECT_EQ(S_OK, CAnnotationManipulator::ClearDownloadProperties(a));
    EXPECT_EQ(-1, CAnnotationManipulator::GetDownloadTag(a));
    EXPECT_FALSE(CAnnotationManipulator::IsDownloadAnnotation(a));
    EXPECT_NE(0xFFFFFFFFul, FindDownloadIndexForTag(7));
    EXPECT_EQ(S_OK, CAnnotationManipulator::ConfirmDownloadCancellation(b));
    EXPECT_EQ(std::vector<std::string>{"cancel"}, first.calls);
    Forget({b});
    EXPECT_EQ(0xFFFFFFFFul, FindDownloadIndexForTag(7));
}

TEST(DownloadRegistry, ClearingTheMiddleKeepsTheOthersFindable)
{
    EnsureApplication();
    RecordingHelper helper(S_FALSE);
    CComPtr<IAnnotation4Base> a = NewImage(), b = NewImage(), c = NewImage();
    CAnnotationManipulator::InitializeDownloadProperties(a, 1, &helper, false);
    CAnnotationManipulator::InitializeDownloadProperties(b, 2, &helper, false);
    CAnnotationManipulator::InitializeDownloadProperties(c, 3, &helper, false);
    CAnnotationManipulator::ClearDownloadProperties(b);
    EXPECT_EQ(0ul, FindDownloadIndexForTag(1));
    EXPECT_EQ(1ul, FindDownloadIndexForTag(3));
    EXPECT_EQ(0xFFFFFFFFul, FindDownloadIndexForTag(2));
    EXPECT_EQ(S_FALSE, CAnnotationManipulator::HandleRedoDownload(c));
    EXPECT_EQ(S_FALSE, CAnnotationManipulator::ConfirmDownloadCancellationForPage(a));
    EXPECT_EQ(S_OK, CAnnotationManipulator::PerformDownloadAnnotationDelete(a));
    EXPECT_EQ((std::vector<std::string>{"redo", "cancel page", "delete"}), helper.calls);
    Forget({a, c});
}

TEST(DownloadRegistry, UnregisteredAnswers)
{
    EnsureApplication();
    CComPtr<IAnnotation4Base> a = NewImage();
    EXPECT_EQ(-1, CAnnotationManipulator::GetDownloadTag(nullptr));
    EXPECT_FALSE(CAnnotationManipulator::IsDownloadAnnotation(nullptr));
    EXPECT_FALSE(CAnnotationManipulator::IncrementDownloadRefCount(a));
    EXPECT_FALSE(CAnnotationManipulator::DecrementDownloadRefCount(a));
    EXPECT_EQ(0, CAnnotationManipulator::GetDownloadRefCount(a));
    EXPECT_EQ(S_FALSE, CAnnotationManipulator::ConfirmDownloadAnnotationDelete(a));
    EXPECT_EQ(S_FALSE, CAnnotationManipulator::PerformDownloadAnnotationDelete(a));
    EXPECT_EQ(S_FALSE, CAnnotationManipulator::ConfirmDownloadCancellation(a));
    EXPECT_EQ(S_FALSE, CAnnotationManipulator::ConfirmDownloadCancellationForPage(a));
    EXPECT_EQ(S_OK, CAnnotationManipulator::HandleRedoDownload(a));
    RecordingHelper helper(S_OK);
    CAnnotationManipulator::InitializeDownloadProperties(a, 5, &helper, false);
    EXPECT_TRUE(CAnnotationManipulator::DecrementDownloadRefCount(a));
    EXPECT_EQ(0, CAnnotationManipulator::GetDownloadRefCount(a));
    CComPtr<IAnnotation4Base> copy = NewImage();
    CAnnotationManipulator::CopyDownloadProperties(a, copy);
    EXPECT_EQ(5, CAnnotationManipulator::GetDownloadTag(copy));
    Forget({a});
}

TEST(DownloadRegistry, ProgressReachesOnlyDownloadImages)
{
    EnsureApplication();
    RecordingHelper helper(S_OK);
    CComPtr<IAnnotation4Base> image = NewImage();
    CComPtr<IAnnotation4Base> picture = CreateAnnotationObject(ANNOTATION_RASTERIMAGE, nullptr);
    CAnnotationManipulator::SetDownloadProgress(image, 30);
    EXPECT_EQ(0, static_cast<CoAnnotationDownloadImage*>(image.p)->GetDownloadProgress());
    CAnnotationManipulator::InitializeDownloadProperties(image, 8, &helper, false);
    CAnnotationManipulator::InitializeDownloadProperties(picture, 8, &helper, false);
    CAnnotationManipulator::SetDownloadProgress(image, 30);
    EXPECT_EQ(30, static_cast<CoAnnotationDownloadImage*>(image.p)->GetDownloadProgress());
    CAnnotationManipulator::SetDownloadProgress(picture, 60);
    EXPECT_EQ(30, static_cast<CoAnnotationDownloadImage*>(image.p)->GetDownloadProgress());
    Forget({image, picture});
}

TEST(DownloadImage, ReadingAndSaving)
{
    EnsureApplication();
    CComPtr<IAnnotation4Base> a = Read("<downloadimage x=\"10\" y=\"20\" width=\"100\" height=\"50\" xlink:href=\"\"/>");
    ASSERT_TRUE(a);
    float l, t, r, b;
    a->get_RawPosition(&l, &t, &r, &b);
    EXPECT_EQ((std::vector<float>{10, 20, 110, 70}), (std::vector<float>{l, t, r, b}));
    EXPECT_FALSE(static_cast<CoAnnotationDownloadImage*>(a.p)->HasPicture());
    const std::string saved = Save(a);
    EXPECT_NE(std::string::npos, saved.find("xlink:href=\"\"")) << saved;
    CComPtr<IAnnotation4Base> again = Read(saved);
    ASSERT_TRUE(again);
    EXPECT_EQ(saved, Save(again));
    IAnnotation4Base* out = nullptr;
    auto* image = new CoAnnotationDownloadImage(nullptr);
    TiXmlDocument document;
    document.Parse("<downloadimage x=\"10\" y=\"20\" width=\"100\" height=\"50\"/>");
    EXPECT_EQ(E_FAIL, image->LoadFromXML(document.FirstChildElement()));
    image->get_RawPosition(&l, &t, &r, &b);
    EXPECT_FLOAT_EQ(110, r);
    image->Release();
    EXPECT_EQ(E_FAIL, CXMLAnnotationHelper::CreateAnnotationFromXMLText("<downloadimage x=\"1\" y=\"2\" width=\"3\" xlink:href=\"\"/>",
                                                                        nullptr, &out));
    // A picture that arrived round-trips as its data reference.
    const std::string reference = DataReference(PngBytes(6, 4, 0xFF808000));
    CComPtr<IAnnotation4Base> full =
        Read("<downloadimage x=\"0\" y=\"0\" width=\"6\" height=\"4\" fixedratio=\"1\" xlink:href=\"" + reference + "\"/>");
    ASSERT_TRUE(full);
    const std::string withPicture = Save(full);
    EXPECT_NE(std::string::npos, withPicture.find(reference));
    EXPECT_EQ(withPicture, Save(Read(withPicture)));
    CBoolProp fixed(14), groupable(24, true);
    full->GetProperty(&fixed);
    full->GetProperty(&groupable);
    EXPECT_TRUE(fixed.m_value);
    EXPECT_FALSE(groupable.m_value);
    CLongProp alpha(3);
    EXPECT_EQ(E_NOTIMPL, full->GetProperty(&alpha));
}

// With a manager the arrived picture is stored and saved by its stored name.
TEST(DownloadImage, WithAManagerThePictureIsStored)
{
    EnsureApplication();
    FolderTempFileManager manager;
    CComPtr<IAnnotation4Base> a = Read("<downloadimage comment=\"from the web\" x=\"0\" y=\"0\" width=\"6\" height=\"4\" "
                                       "xlink:href=\"" + DataReference(PngBytes(6, 4, 0xFF008080)) + "\"/>",
                                       &manager);
    ASSERT_TRUE(a);
    auto* image = static_cast<CoAnnotationDownloadImage*>(a.p);
    EXPECT_TRUE(image->HasPicture());
    EXPECT_TRUE(image->GetOwnFile().IsEmptyPath());
    EXPECT_EQ(QString("images/1.png"), Text(image->GetStoredName()));
    EXPECT_EQ(QSize(6, 4), QImage(Text(manager.GetFilePath(image->GetStoredName()).GetFilePathString())).size());
    EXPECT_EQ("from the web", manager.descriptions.at(0));
    const std::string saved = Save(a);
    EXPECT_NE(std::string::npos, saved.find("xlink:href=\"images/1.png\"")) << saved;
}

TEST(DownloadImage, CreateDownloadAnnotationEscapesTheLink)
{
    EnsureApplication();
    CComPtr<IAnnotation4Base> a =
        CAnnotationManipulator::CreateDownloadAnnotation(nullptr, 5, 6, 70, 80, L"images/a&b\"<c>.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(ANNOTATION_DOWNLOADIMAGE, a->GetAnnotationType());
    EXPECT_EQ(QString("images/a&b\"<c>.png"), Text(static_cast<CoAnnotationDownloadImage*>(a.p)->GetStoredName()));
    EXPECT_EQ(-1, CAnnotationManipulator::GetDownloadTag(a));
}

TEST(DownloadImage, IndicatorPhase)
{
    const struct {
        int ms;
        int phase;
    } cases[] = {{0, 0}, {42, 0}, {43, 1}, {500, 6}, {980, 11}, {981, 0}, {990, 0}, {999, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.phase, CoAnnotationDownloadImage::IndicatorPhase(c.ms)) << c.ms;
}

TEST(DownloadImage, TimerAsksForRedrawsUntilOutOfScope)
{
    EnsureApplication();
    CComPtr<IAnnotation4Base> a = Read("<downloadimage x=\"0\" y=\"0\" width=\"100\" height=\"50\" xlink:href=\"\"/>");
    ASSERT_TRUE(a);
    struct Sink : IRedrawAdvise {
        void RequestRedraw(unsigned long) override { ++requests; }
        int requests = 0;
    } sink;
    auto* image = static_cast<CoAnnotationDownloadImage*>(a.p);
    image->RegisterRedrawAdvise(&sink);
    EXPECT_TRUE(WaitFor([&] { return sink.requests >= 3; }));
    a->GoingOutOfScope();
    const int count = sink.requests;
    RunEventsFor(400);
    EXPECT_EQ(count, sink.requests);
}

TEST(DownloadImage, PlaceholderDrawsAsItsGolden)
{
    EnsureApplication();
    const struct {
        int percentage;
        const char* golden;
    } cases[] = {{0, "download-placeholder"}, {40, "download-progress-40"}};
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> a = Read("<downloadimage x=\"10\" y=\"10\" width=\"180\" height=\"130\" xlink:href=\"\"/>");
        ASSERT_TRUE(a);
        static_cast<CoAnnotationDownloadImage*>(a.p)->SetDownloadProgress(c.percentage);
        // The spinner's spokes follow the wall clock: they may differ from the stored picture.
        EXPECT_TRUE(zbtest::MatchesGolden(Draw(a, 200, 150), c.golden, {8, 0.015})) << c.golden;
    }
}

}  // namespace download_test
