// The circuit-breaker page: a fixed list of breaker names.
#include "core/text_fields.h"
#include "ecam/sd/sd_page.h"
#include "gl/rendering_context.h"

void DrawCbPage() {
    std::string list;
    // Every name is appended to one string, which SplitField then reads back one field at a time
    // by its position.
    for (const char* name :
         {"#ECMU1 VOLT SNSG", "#SFCC1 NORM DCBUS AVAI", "#HYD PUMP G ENG2", "#ANTI ICE ENG2",
          "#DU SWTG CAPT ND", "#HYD PUMP B ENG1", "#ADIRU1 155VAC", "#ANTI ICE PITOT 1 OR 3",
          "#303PP", "#BUS 1/3 TIE CNTOR", "#ANTI ICE 1 OR 3 PHC", "#EXTRACT FAN AVNCS",
          "#ADIRU1 AOA1 26VAC", "#APU TR", "#SWTG FUEL BUS", "#AUDIO ACP CAPT",
          "#AIR BLEED VLV ENG2", "#XFEED VLV ENG1 MOT1-2"})
        list += name;
    PushedMatrix inner;
    glTranslatef(10, -10, 0);
    // The scale follows the translate, so each text position is first scaled by 0.9 and then
    // shifted by (10, -10).
    glScalef(0.9f, 0.9f, 0);
    glWhite();
    glTextCenter("C/B", 5, 116, 0, 14);
    glLine(-6, 110, 16, 110);
    glLine(78, 95, 78, -117);
    std::string work;
    for (int n = 1; n <= 30; ++n)
        glText(SplitField(list, n + 1, work), -100, static_cast<float>(100 - 12 * n), 0, 12);
    checkError();
}
