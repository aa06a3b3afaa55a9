#include "SampleAnnotations.h"

#include "CXMLAnnotationHelper.h"

namespace keyglass {

const std::vector<const char*>& ShapeSamples()
{
    static const std::vector<const char*> texts = {
    "<polygon points=\"590,78 650,78 650,145 717,145 717,205 650,205 650,272 590,272 590,205 523,205 523,145 590,145\" stroke=\"#000000\" stroke-width=\"3\" fill=\"none\"/>",
    "<polygon points=\"523,175 563,135 598,180 677,78 717,118 598,272\" stroke=\"#000000\" stroke-width=\"3\" fill=\"none\"/>",
    "<polygon points=\"620,78 717,175 660,175 660,272 580,272 580,175 523,175\" stroke=\"#000000\" stroke-width=\"3\" fill=\"none\"/>",
    "<polygon points=\"620,78 644,143 712,145 658,187 677,253 620,215 563,253 582,187 528,145 596,143\" stroke=\"#000000\" stroke-width=\"3\" fill=\"none\"/>",
    "<polygon points=\"573,78 717,78 667,272 523,272\" stroke=\"#000000\" stroke-width=\"3\" fill=\"none\"/>",
    "<polygon points=\"573,78 667,78 717,272 523,272\" stroke=\"#000000\" stroke-width=\"3\" fill=\"none\"/>",
    "<polygon points=\"717,175 668,259 572,259 523,175 572,91 668,91\" stroke=\"#000000\" stroke-width=\"3\" fill=\"none\"/>",
    "<polygon points=\"620,78 712,145 677,253 563,253 528,145\" stroke=\"#000000\" stroke-width=\"3\" fill=\"none\"/>",
    "<polygon points=\"620,78 717,175 620,272 523,175\" stroke=\"#000000\" stroke-width=\"3\" fill=\"none\"/>",
    "<polygon points=\"523,78 523,272 717,272\" stroke=\"#000000\" stroke-width=\"3\" fill=\"none\"/>",
    "<rect x=\"523\" y=\"78\" width=\"194\" height=\"194\" stroke=\"#000000\" stroke-width=\"3\" fill=\"none\"/>",
    "<ellipse cx=\"620\" cy=\"175\" rx=\"97\" ry=\"97\" stroke=\"#000000\" stroke-width=\"3\" fill=\"none\"/>",
    };
    return texts;
}

const std::vector<const char*>& StampSamples()
{
    static const std::vector<const char*> texts = {
    "<g class=\"metafile\"><polyline points=\"10,60 40,15 70,60 10,60 \" stroke=\"#c00000\" stroke-width=\"4\"/></g>",
    "<g class=\"metafile\"><polyline points=\"10,10 70,70 10,70 70,10 \" stroke=\"#008000\" stroke-width=\"4\"/></g>",
    "<g class=\"metafile\"><polyline points=\"40,10 70,40 40,70 10,40 40,10 \" stroke=\"#0040c0\" stroke-width=\"4\"/></g>",
    "<g class=\"metafile\"><polyline points=\"10,40 30,65 70,15 \" stroke=\"#c08000\" stroke-width=\"4\"/></g>",
    "<g class=\"metafile\"><polyline points=\"10,10 70,10 70,70 10,70 10,10 \" stroke=\"#800080\" stroke-width=\"4\"/></g>",
    };
    return texts;
}

const std::vector<const char*>& DecoratedPenSamples()
{
    static const std::vector<const char*> texts = {
    "<g class=\"fancypen\" pentype=\"0\" stroke-width=\"8\" points=\"10,60 40,15 70,55 110,20 \"><g class=\"penink\" inkstyle=\"0\"><polyline points=\"0,0 10,10 \" stroke=\"#c00000\" stroke-width=\"2\"/></g></g>",
    "<g class=\"fancypen\" pentype=\"0\" stroke-width=\"8\" points=\"10,60 40,15 70,55 110,20 \"><g class=\"penink\" inkstyle=\"1\"><polyline points=\"0,0 10,10 \" stroke=\"#008000\" stroke-width=\"2\"/></g></g>",
    "<g class=\"fancypen\" pentype=\"0\" stroke-width=\"8\" points=\"10,60 40,15 70,55 110,20 \"><g class=\"penink\" inkstyle=\"2\"><polyline points=\"0,0 10,10 \" stroke=\"#0040c0\" stroke-width=\"2\"/></g></g>",
    "<g class=\"fancypen\" pentype=\"3\" stroke-width=\"8\" points=\"10,60 40,15 70,55 110,20 \"><g class=\"penink\" inkstyle=\"3\"><polyline points=\"0,0 10,10 \" stroke=\"#c08000\" stroke-width=\"2\"/></g></g>",
    "<g class=\"fancypen\" pentype=\"0\" stroke-width=\"8\" points=\"10,60 40,15 70,55 110,20 \"><g class=\"penink\" inkstyle=\"4\"><polyline points=\"0,0 10,10 \" stroke=\"#800080\" stroke-width=\"2\"/></g></g>",
    "<g class=\"fancypen\" pentype=\"0\" stroke-width=\"8\" points=\"10,60 40,15 70,55 110,20 \"><g class=\"penink\" inkstyle=\"5\"><polyline points=\"0,0 10,10 \" stroke=\"#000000\" stroke-width=\"2\"/></g></g>",
    "<g class=\"fancypen\" pentype=\"0\" stroke-width=\"8\" points=\"10,60 40,15 70,55 110,20 \"><g class=\"penink\" inkstyle=\"6\"><polyline points=\"0,0 10,10 \" stroke=\"#606060\" stroke-width=\"2\"/></g></g>",
    };
    return texts;
}

void AppendSamples(CAnnotationArray& array, const std::vector<const char*>& texts)
{
    for (const char* text : texts) {
        IAnnotation4Base* made = nullptr;
        if (SUCCEEDED(CXMLAnnotationHelper::CreateAnnotationFromXMLText(text, nullptr, &made)) && made) {
            CComPtr<IAnnotation4Base> held;
            held.Attach(made);
            array.Add(held);
        }
    }
}

}  // namespace keyglass
