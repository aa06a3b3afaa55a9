// Question annotations: building a choice, the two texts, vote metadata through properties and
// documents, and the list face.
#include <gtest/gtest.h>

#include <QFile>
#include <string>
#include <tinyxml.h>

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CFontInfoProp.h"
#include "CTextHelper.h"
#include "CoAnnotationQuestion.h"
#include "IAnnotation4List.h"
#include "PictureTestSupport.h"

namespace {

const CFontInfo kQuestionFont(L"Liberation Sans", 0, 16, false, false, false, 0);

// A new question of the type with one reference, held.
CComPtr<IAnnotation4Base> NewQuestion(ANNOTATION_TYPE type)
{
    picture_test_support::EnsureApplication();
    return CreateAnnotationObject(type, nullptr);
}

CoAnnotationQuestion* AsQuestion(IAnnotation4Base* a) { return static_cast<CoAnnotationQuestion*>(a); }

CComPtr<IAnnotation4Base> NewChoice(ANNOTATION_TYPE type, const wchar_t* label, const wchar_t* body, int labelWidth)
{
    CComPtr<IAnnotation4Base> q = NewQuestion(type);
    EXPECT_EQ(AsQuestion(q)->CreateNewChoice(label, &kQuestionFont, labelWidth, body, &kQuestionFont, 300,
                                             CAtlStringA("<ignored/>")),
              S_OK);
    return q;
}

std::string PlainText(IAnnotation4Base* a, tag_PROPERTYID id)
{
    CStringProp text(id);
    if (a->GetProperty(&text) != S_OK)
        return "<none>";
    return picture_test_support::Text(text.m_value).toStdString();
}

std::string DataFile(const char* name)
{
    QFile file(QString(ZB_TEST_SOURCE_DIR) + "/data/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().toStdString();
}

float Left(IAnnotation4Base* a)
{
    float l = 0, t = 0, r = 0, b = 0;
    a->get_RawPosition(&l, &t, &r, &b);
    return l;
}

}  // namespace

TEST(QuestionChoiceTest, NewChoicePlacesTheBodyRightOfTheLabel)
{
    CComPtr<IAnnotation4Base> q = NewChoice(ANNOTATION_QUESTIONCHOICE, L"A", L"Paris", 40);
    EXPECT_EQ(q->GetAnnotationType(), ANNOTATION_QUESTIONCHOICE);
    CComPtr<IAnnotation4List> list = QueryAnnotationList(q);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetCount(), 2u);
    CComPtr<IAnnotation4Base> label = list->GetSubAnnotationByIndex(0), body = list->GetSubAnnotationByIndex(1);
    ASSERT_TRUE(label && body);
    EXPECT_EQ(Left(body) - Left(label), 40);
    EXPECT_EQ(PlainText(q, 92), "A");
    EXPECT_EQ(PlainText(q, 93), "Paris");
    EXPECT_EQ(AsQuestion(q)->GetLabelWidth(), 40);
    CStringAProp metadata(74);
    EXPECT_EQ(q->GetProperty(&metadata), E_NOTIMPL);

    CComPtr<IAnnotation4Base> blank = NewChoice(ANNOTATION_QUESTION, L"1.", L"", 30);
    EXPECT_EQ(PlainText(blank, 93), " ");
}

TEST(QuestionChoiceTest, ListFaceAnswersIndexesAndRefusesEdits)
{
    CComPtr<IAnnotation4Base> q = NewChoice(ANNOTATION_QUESTIONCHOICE, L"B", L"Rome", 40);
    CComPtr<IAnnotation4List> list = QueryAnnotationList(q);
    CComPtr<IAnnotation4Base> label = list->GetSubAnnotationByIndex(0), body = list->GetSubAnnotationByIndex(1);
    CComPtr<IAnnotation4Base> stranger = NewQuestion(ANNOTATION_TEXT);
    EXPECT_EQ(list->GetIndexForAnnotation(label), 0u);
    EXPECT_EQ(list->GetIndexForAnnotation(body), 1u);
    EXPECT_EQ(list->GetIndexForAnnotation(stranger), 0u);
    EXPECT_FALSE(list->GetSubAnnotationByIndex(2));
    EXPECT_EQ(list->RemoveAnnotation(label), E_NOTIMPL);
    EXPECT_EQ(list->RemoveAll(), E_NOTIMPL);
    EXPECT_EQ(list->InsertAnnotations(list), E_NOTIMPL);
    CComPtr<IAnnotation4Base> snap;
    EXPECT_EQ(list->FindSubAnnWithSnapInfo(snap), E_NOTIMPL);
    EXPECT_FALSE(list->HasAnnotation(0));
    EXPECT_FALSE(list->HasAnnotation(-1));
    EXPECT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->GetSubAnnotationByIndex(0), label);

    CBoolProp groupable(24, true);
    EXPECT_EQ(q->GetProperty(&groupable), S_OK);
    EXPECT_FALSE(groupable.m_value);
    EXPECT_EQ(q->GetProperty(&groupable), S_OK);

    void* face = nullptr;
    EXPECT_EQ(q->QueryInterface(UUID_IAnnotation4Table, &face), E_NOINTERFACE);
    EXPECT_EQ(face, nullptr);
}

TEST(QuestionChoiceTest, NewBodyKeepsTheLabelBesideIt)
{
    CComPtr<IAnnotation4Base> q = NewChoice(ANNOTATION_QUESTIONCHOICE, L"C", L"Oslo", 40);
    CComPtr<IAnnotation4List> list = QueryAnnotationList(q);
    CComPtr<IAnnotation4Base> label = list->GetSubAnnotationByIndex(0);
    CComPtr<IAnnotation4Base> body = CTextHelper::CreateTextAnnotation(L"Bern", &kQuestionFont, nullptr, 300, 1000, true);
    body->OffsetBoundingRect(200 - Left(body), 0);
    EXPECT_EQ(list->InsertAnnotation(body, 2), E_INVALIDARG);
    EXPECT_EQ(list->GetSubAnnotationByIndex(1), list->GetSubAnnotationByIndex(1));
    EXPECT_EQ(PlainText(q, 93), "Oslo");
    EXPECT_EQ(list->InsertAnnotation(nullptr, 1), E_INVALIDARG);

    EXPECT_EQ(list->InsertAnnotation2(body, 1), S_OK);
    EXPECT_EQ(PlainText(q, 93), "Bern");
    EXPECT_NEAR(Left(label), 160, 0.01);
}

TEST(QuestionChoiceTest, SubAnnotationsNotYetMadeAnswerNothing)
{
    CComPtr<IAnnotation4Base> q = NewQuestion(ANNOTATION_QUESTION);
    CComPtr<IAnnotation4List> list = QueryAnnotationList(q);
    EXPECT_EQ(list->GetCount(), 2u);
    EXPECT_FALSE(list->GetSubAnnotationByIndex(0));
    EXPECT_FALSE(list->GetSubAnnotationByIndex(1));
    CComPtr<IAnnotation4Base> text = CTextHelper::CreateTextAnnotation(L"x", &kQuestionFont, nullptr, 0, 0, false);
    EXPECT_EQ(list->InsertAnnotation(text, 0), E_INVALIDARG);
    CStringProp label(92), body(93);
    EXPECT_EQ(q->GetProperty(&label), E_INVALIDARG);
    EXPECT_EQ(q->GetProperty(&body), E_INVALIDARG);
    EXPECT_EQ(AsQuestion(q)->GetLabelWidth(), 0);
    CFontInfoProp font;
    font.m_id = 106;
    font.m_font.size = 99;
    EXPECT_EQ(q->GetProperty(&font), S_OK);
    EXPECT_EQ(font.m_font, CFontInfo());
}

TEST(QuestionPropertyTest, OwnPropertiesAreKept)
{
    CComPtr<IAnnotation4Base> q = NewChoice(ANNOTATION_QUESTION, L"1", L"Capital?", 40);
    EXPECT_EQ(q->PutProperty(CStringAProp(74, "<vote id=\"7\"><choice/></vote>")), S_OK);
    CStringAProp metadata(74);
    EXPECT_EQ(q->GetProperty(&metadata), S_OK);
    EXPECT_STREQ(metadata.m_value.GetString(), "<vote id=\"7\"><choice/></vote>");

    EXPECT_EQ(q->PutProperty(CStringAProp(104, "second")), S_OK);
    CStringAProp second(104);
    EXPECT_EQ(q->GetProperty(&second), S_OK);
    EXPECT_STREQ(second.m_value.GetString(), "second");

    EXPECT_EQ(q->PutProperty(CLongProp(105, 55)), S_OK);
    EXPECT_EQ(AsQuestion(q)->GetLabelWidth(), 55);

    const CFontInfo font(L"Liberation Serif", 0, 22, true, false, false, 0x0000FF);
    CFontInfoProp put(font);
    put.m_id = 106;
    q->PutProperty(put);
    CFontInfoProp read;
    read.m_id = 106;
    EXPECT_EQ(q->GetProperty(&read), S_OK);
    EXPECT_EQ(read.m_font, font);
}

TEST(QuestionPropertyTest, MetadataMustBeOneElement)
{
    CComPtr<IAnnotation4Base> q = NewChoice(ANNOTATION_QUESTION, L"1", L"Capital?", 40);
    ASSERT_EQ(q->PutProperty(CStringAProp(74, "<vote/>")), S_OK);
    for (const char* bad : {"<vote>", "plain text", "<a/><b/>", "<a/>tail", "</votemetadata><x>"}) {
        EXPECT_EQ(q->PutProperty(CStringAProp(74, bad)), E_INVALIDARG) << bad;
        EXPECT_STREQ(AsQuestion(q)->GetVoteMetadata().GetString(), "<vote/>") << bad;
    }
    EXPECT_EQ(q->PutProperty(CStringAProp(74, "")), S_OK);
    CStringAProp metadata(74);
    EXPECT_EQ(q->GetProperty(&metadata), E_NOTIMPL);
}

TEST(QuestionPropertyTest, OpacityGoesToTheBody)
{
    CComPtr<IAnnotation4Base> q = NewChoice(ANNOTATION_QUESTIONCHOICE, L"D", L"Wien", 40);
    CComPtr<IAnnotation4List> list = QueryAnnotationList(q);
    CLongProp before(3);
    list->GetSubAnnotationByIndex(0)->GetProperty(&before);
    EXPECT_EQ(q->PutProperty(CLongProp(3, 100)), S_OK);
    CLongProp label(3), body(3), own(3);
    list->GetSubAnnotationByIndex(0)->GetProperty(&label);
    list->GetSubAnnotationByIndex(1)->GetProperty(&body);
    q->GetProperty(&own);
    EXPECT_EQ(label.m_value, before.m_value);
    EXPECT_EQ(body.m_value, 100);
    EXPECT_EQ(own.m_value, 100);
}

TEST(QuestionDocumentTest, MetadataRoundTripsUnescaped)
{
    picture_test_support::EnsureApplication();
    const std::string document = DataFile("question-vote.svg");
    CComPtr<IAnnotation4Base> q = picture_test_support::Read(document);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->GetAnnotationType(), ANNOTATION_QUESTION);
    EXPECT_EQ(AsQuestion(q)->GetLabelWidth(), 48);
    EXPECT_EQ(PlainText(q, 92), "1.");
    EXPECT_EQ(PlainText(q, 93), "Which river is longest?");
    CStringAProp metadata(74);
    ASSERT_EQ(q->GetProperty(&metadata), S_OK);
    EXPECT_STREQ(metadata.m_value.GetString(), "<vote id=\"q1\" answers=\"3\"><correct>B &amp; C</correct></vote>");

    const std::string saved = picture_test_support::Save(q);
    EXPECT_NE(saved.find("<votemetadata><vote id=\"q1\" answers=\"3\"><correct>B &amp; C</correct></vote></votemetadata>"),
              std::string::npos)
        << saved;
    CComPtr<IAnnotation4Base> again = picture_test_support::Read(saved);
    ASSERT_TRUE(again);
    EXPECT_EQ(picture_test_support::Save(again), saved);
}

TEST(QuestionDocumentTest, ClassFollowsTheType)
{
    for (const auto& c : {std::make_pair(ANNOTATION_QUESTION, "question"),
                          std::make_pair(ANNOTATION_QUESTIONCHOICE, "questionchoice"),
                          std::make_pair(ANNOTATION_TYPE(22), "questionchoice")}) {
        CComPtr<IAnnotation4Base> q;
        q.Attach(new CoAnnotationQuestion(c.first, nullptr));
        picture_test_support::EnsureApplication();
        AsQuestion(q)->CreateNewChoice(L"A", &kQuestionFont, 30, L"text", &kQuestionFont, 200, CAtlStringA());
        const std::string saved = picture_test_support::Save(q);
        EXPECT_EQ(saved.rfind(std::string("<g class=\"") + c.second + "\" labelwidth=\"30\"", 0), 0u) << saved;
        EXPECT_EQ(saved.find("votemetadata"), std::string::npos);
    }
}

TEST(QuestionDocumentTest, LoadingNeedsExactlyTwoTextsAndKeepsAnUnsetLabelWidth)
{
    CComPtr<IAnnotation4Base> q = NewQuestion(ANNOTATION_QUESTIONCHOICE);
    q->PutProperty(CLongProp(105, 77));
    TiXmlDocument two;
    two.Parse(DataFile("question-choice-no-width.svg").c_str());
    EXPECT_EQ(q->LoadFromXML(two.FirstChildElement()), S_OK);
    EXPECT_EQ(AsQuestion(q)->GetLabelWidth(), 77);
    EXPECT_EQ(PlainText(q, 93), "Nile");

    TiXmlDocument three;
    three.Parse(DataFile("question-choice-three-texts.svg").c_str());
    CComPtr<IAnnotation4Base> other = NewQuestion(ANNOTATION_QUESTIONCHOICE);
    EXPECT_EQ(other->LoadFromXML(three.FirstChildElement()), E_INVALIDARG);
    EXPECT_FALSE(picture_test_support::Read(DataFile("question-choice-three-texts.svg")));
}

TEST(QuestionDocumentTest, OneTextIsNoQuestion)
{
    for (const ANNOTATION_TYPE type : {ANNOTATION_QUESTION, ANNOTATION_QUESTIONCHOICE}) {
        CComPtr<IAnnotation4Base> q = NewQuestion(type);
        TiXmlDocument one;
        one.Parse(DataFile("question-one-text.svg").c_str());
        ASSERT_TRUE(one.FirstChildElement());
        EXPECT_EQ(q->LoadFromXML(one.FirstChildElement()), E_INVALIDARG) << type;
    }
    EXPECT_FALSE(picture_test_support::Read(DataFile("question-one-text.svg")));
}

TEST(QuestionDocumentTest, DrawsBothTexts)
{
    picture_test_support::EnsureApplication();
    CComPtr<IAnnotation4Base> q = picture_test_support::Read(DataFile("question-vote.svg"));
    ASSERT_TRUE(q);
    const QImage image = picture_test_support::Draw(q, 400, 80);
    int darkLeft = 0, darkRight = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 400; ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++(x < 60 ? darkLeft : darkRight);
    EXPECT_GT(darkLeft, 5);
    EXPECT_GT(darkRight, 50);
}

TEST(QuestionPropertyTest, MetadataClosingItsHolderEarlyIsRefusedAndTheDocumentStaysReadable)
{
    CComPtr<IAnnotation4Base> q = NewChoice(ANNOTATION_QUESTION, L"1", L"Capital?", 40);
    ASSERT_EQ(q->PutProperty(CStringAProp(74, "<vote/>")), S_OK);
    for (const char* bad : {"<vote/></m>tail", "<vote/></m> text after", "<vote/></votemetadata>tail"}) {
        EXPECT_EQ(q->PutProperty(CStringAProp(74, bad)), E_INVALIDARG) << bad;
        const std::string saved = picture_test_support::Save(q);
        EXPECT_NE(saved.find("<votemetadata><vote/></votemetadata>"), std::string::npos) << saved;
        TiXmlDocument document;
        document.Parse(saved.c_str());
        EXPECT_FALSE(document.Error()) << saved;
        CComPtr<IAnnotation4Base> again = picture_test_support::Read(saved);
        ASSERT_TRUE(again) << bad;
        EXPECT_STREQ(AsQuestion(again)->GetVoteMetadata().GetString(), "<vote/>");
    }
}

TEST(QuestionDocumentTest, LoadingRefusesASingleText)
{
    TiXmlDocument one;
    one.Parse(DataFile("question-choice-one-text.svg").c_str());
    CComPtr<IAnnotation4Base> q = NewQuestion(ANNOTATION_QUESTIONCHOICE);
    EXPECT_EQ(q->LoadFromXML(one.FirstChildElement()), E_INVALIDARG);
    EXPECT_FALSE(picture_test_support::Read(DataFile("question-choice-one-text.svg")));
}

TEST(QuestionChoiceTest, NewLabelReplacesTheOldOneAndLeavesTheBody)
{
    CComPtr<IAnnotation4Base> q = NewChoice(ANNOTATION_QUESTIONCHOICE, L"E", L"Lima", 40);
    CComPtr<IAnnotation4List> list = QueryAnnotationList(q);
    CComPtr<IAnnotation4Base> body = list->GetSubAnnotationByIndex(1);
    const float bodyLeft = Left(body);
    CComPtr<IAnnotation4Base> label = CTextHelper::CreateTextAnnotation(L"F", &kQuestionFont, nullptr, 40, 1000, true);
    label->OffsetBoundingRect(5 - Left(label), 0);
    EXPECT_EQ(list->InsertAnnotation(label, 0), S_OK);
    EXPECT_EQ(PlainText(q, 92), "F");
    EXPECT_EQ(list->GetSubAnnotationByIndex(1), body);
    EXPECT_EQ(Left(body), bodyLeft);
    EXPECT_EQ(Left(list->GetSubAnnotationByIndex(0)), 5);
}
