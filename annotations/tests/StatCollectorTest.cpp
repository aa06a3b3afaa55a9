#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "AnnotationTestSupport.h"
#include "CQLStatCollector.h"
#include "CZentaDirectoryPath.h"
#include "InkTestSupport.h"

namespace stat_collector_test {

std::string Slurp(const CZentaFilePath& path)
{
    std::ifstream in(path.GetFilePathStringA().GetString(), std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// An annotation of the type that answers each tool property with a value of its own (colour 0:
// 100, second colour 1: 101, width 2: 102, alpha 3: 103, start cap 19: 1, end cap 20: 2, line
// pattern 21: 3), or none of them.
class CToolAnnotation : public CTestAnnotation {
public:
    CToolAnnotation(ANNOTATION_TYPE type, bool answers) : CTestAnnotation(type), m_answers(answers) {}
    HRESULT GetProperty(CAnnProp* p) override
    {
        if (!m_answers)
            return E_NOTIMPL;
        switch (p->GetID()) {
        case 0: static_cast<CColorProp*>(p)->m_value = 100; break;
        case 1: static_cast<CColorProp*>(p)->m_value = 101; break;
        case 2: static_cast<CLongProp*>(p)->m_value = 102; break;
        case 3: static_cast<CLongProp*>(p)->m_value = 103; break;
        case 19: static_cast<CLineCapProp*>(p)->m_value = eSDLineCap(1); break;
        case 20: static_cast<CLineCapProp*>(p)->m_value = eSDLineCap(2); break;
        case 21: static_cast<CDashStyleProp*>(p)->m_value = eSDDashStyle(3); break;
        default: return E_NOTIMPL;
        }
        return S_OK;
    }

private:
    bool m_answers;
};

// Each test starts and ends with the silent collector.
class StatCollector : public ::testing::Test {
protected:
    void TearDown() override { CQLStatCollector::InitStatCollector(false, L""); }

    // A real collector's log after the lines written by write.
    template <class Write>
    std::string LogOf(Write write)
    {
        CQLStatCollector::InitStatCollector(true, L"qlstats");
        const boost::shared_ptr<IStatCollector> collector = CQLStatCollector::GetStatCollector();
        write(*collector);
        return Slurp(collector->GetLogFile());
    }
};

TEST_F(StatCollector, WithoutInitTheSameSilentCollectorIsGiven)
{
    CQLStatCollector::ResetStatCollector();
    const boost::shared_ptr<IStatCollector> first = CQLStatCollector::GetStatCollector();
    EXPECT_EQ(first, CQLStatCollector::GetStatCollector());
    EXPECT_TRUE(first->GetLogFile().IsEmptyPath());
    EXPECT_EQ(0u, first->GetStartTime());
    first->LOGVAArg(eLogTool, "ii", 1, 2);
}

TEST_F(StatCollector, LinesAreTypeFieldsAndTickCount)
{
    const struct {
        const char* name;
        std::function<void(IStatCollector&)> write;
        const char* line;  // before the tick count
    } cases[] = {
        {"two ints", [](IStatCollector& c) { c.LOGVAArg(eLogTool, "ii", 255, 3); }, "6,255,3,"},
        {"letter outside the table", [](IStatCollector& c) { c.LOGVAArg(eLogTool, "ixi", 1, 2); }, "6,1,2,"},
        {"negative and char", [](IStatCollector& c) { c.LOGVAArg(eLogTool, "ic", -2, int('A')); }, "6,-2,65,"},
        {"strings", [](IStatCollector& c) { c.LOGVAArg(eLogFlashLoaded, "su", "Flash", L"Video"); }, "7,Flash,Video,"},
    };
    for (const auto& c : cases) {
        const std::string log = LogOf(c.write);
        EXPECT_TRUE(std::regex_match(log, std::regex(std::string(c.line) + "[0-9]+\n"))) << c.name << ": " << log;
    }
}

TEST_F(StatCollector, ToolLinesFollowTheAnnotationKind)
{
    InkRef<CoAnnotationPen> pen;
    Points(pen.s, {{0, 0}, {10, 10}});
    pen->PutProperty(CColorProp(0, 0x0000FF));
    pen->PutProperty(CLongProp(2, 4));
    InkRef<CoAnnotationHilighter> marker;
    Points(marker.s, {{0, 0}, {10, 10}});
    marker->PutProperty(CLongProp(2, 16));
    TestAnnotationRef picture(ANNOTATION_RASTERIMAGE);

    EXPECT_TRUE(std::regex_match(LogOf([&](IStatCollector& c) { c.WriteOutTool(pen.s); }),
                                 std::regex("6,255,4,[0-9]+,[0-9]+,[0-9]+,[0-9]+,[0-9]+\n")));
    EXPECT_TRUE(std::regex_match(LogOf([&](IStatCollector& c) { c.WriteOutTool(marker.s); }),
                                 std::regex("6,-?[0-9]+,16,[0-9]+\n")));
    EXPECT_EQ("", LogOf([&](IStatCollector& c) { c.WriteOutTool(picture.a); }));
}

TEST_F(StatCollector, ToolFieldsInOrderAndTheirDefaults)
{
    const struct {
        ANNOTATION_TYPE type;
        const char* answered;  // before the tick count
        const char* defaults;
    } cases[] = {
        {ANNOTATION_TEXT, "6,100,103,", "6,-2,0,"},
        {ANNOTATION_PEN, "6,100,102,103,3,2,1,", "6,-2,0,0,5,255,255,"},
        {ANNOTATION_SHAPE, "6,100,102,103,3,101,", "6,-2,0,0,5,-2,"},
        {ANNOTATION_STRAIGHTLINE, "6,100,102,103,3,101,", "6,-2,0,0,5,-2,"},
        {ANNOTATION_HILIGHTER, "6,100,102,", "6,-2,0,"},
        {ANNOTATION_FANCYPEN, "6,100,102,103,", "6,-2,0,0,"},
    };
    for (const auto& c : cases) {
        for (bool answers : {true, false}) {
            CToolAnnotation* a = new CToolAnnotation(c.type, answers);
            const std::string log = LogOf([&](IStatCollector& collector) { collector.WriteOutTool(a); });
            a->Release();
            EXPECT_TRUE(std::regex_match(log, std::regex(std::string(answers ? c.answered : c.defaults) + "[0-9]+\n")))
                << c.type << ": " << log;
        }
    }
}

// The writers of one kind log through the installed collector, whichever object they are called on.
TEST_F(StatCollector, KindWritersLogThroughTheInstalledCollector)
{
    CToolAnnotation* a = new CToolAnnotation(ANNOTATION_HILIGHTER, true);
    CQLStatCollector other(L"otherstats");
    const std::string log = LogOf([&](IStatCollector&) { other.WriteOutHilighter(a); });
    a->Release();
    EXPECT_TRUE(std::regex_match(log, std::regex("6,100,102,[0-9]+\n"))) << log;
    EXPECT_EQ("", Slurp(other.GetLogFile()));
}

// The log is a new file of the collector alone: a link planted under its name is never followed.
TEST_F(StatCollector, LogFileIsCreatedExclusivelyInThePrivateTempFolder)
{
    const CZentaDirectoryPath temp = CZentaDirectoryPath::GetTempFileDirectoryPath();
    const std::string planted = temp.CreateFilePath(L"qlstats.log").GetFilePathStringA().GetString();
    const std::string target = temp.CreateFilePath(L"victim.txt").GetFilePathStringA().GetString();
    std::ofstream(target) << "keep";
    ASSERT_EQ(0, symlink(target.c_str(), planted.c_str()));

    CQLStatCollector::InitStatCollector(true, L"qlstats");
    const boost::shared_ptr<IStatCollector> collector = CQLStatCollector::GetStatCollector();
    collector->LOGVAArg(eLogTool, "i", 1);
    const CZentaFilePath log = collector->GetLogFile();
    EXPECT_NE(planted, log.GetFilePathStringA().GetString());
    EXPECT_TRUE(log.GetDirectoryPath().IsEqualPath(temp));
    struct stat status = {};
    ASSERT_EQ(0, lstat(log.GetFilePathStringA(), &status));
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(0600u, status.st_mode & 0777);
    EXPECT_EQ("keep", Slurp(CZentaFilePath(CAtlString(target.c_str()))));
    unlink(planted.c_str());
    unlink(target.c_str());
}

TEST_F(StatCollector, CloseLogsTypeTwoAndReplacingTheCollectorRemovesTheFile)
{
    CQLStatCollector::InitStatCollector(true, L"qlstats");
    CZentaFilePath log;
    {
        const boost::shared_ptr<IStatCollector> collector = CQLStatCollector::GetStatCollector();
        log = collector->GetLogFile();
        collector->LOGVAArg(eLogTool, "ii", 255, 3);
        collector->Close();
        collector->LOGVAArg(eLogTool, "i", 9);  // after Close: lost
        EXPECT_TRUE(std::regex_match(Slurp(log), std::regex("6,255,3,[0-9]+\n2,-?[0-9]+,[0-9]+\n")))
            << Slurp(log);
    }
    ASSERT_TRUE(log.FileExists());
    CQLStatCollector::InitStatCollector(false, L"");
    EXPECT_FALSE(log.FileExists());
}

TEST_F(StatCollector, ResetRemovesTheFileUnlessSomeoneStillHoldsTheCollector)
{
    CQLStatCollector::InitStatCollector(true, L"qlstats");
    boost::shared_ptr<IStatCollector> held = CQLStatCollector::GetStatCollector();
    const CZentaFilePath log = held->GetLogFile();
    CQLStatCollector::ResetStatCollector();
    EXPECT_TRUE(log.FileExists());
    EXPECT_NE(held, CQLStatCollector::GetStatCollector());
    held.reset();
    EXPECT_FALSE(log.FileExists());
}

}  // namespace stat_collector_test
