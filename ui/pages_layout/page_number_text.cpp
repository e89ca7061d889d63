/*
 * Asks the layout for its target page and page count each frame and writes them into a text, so
 * nothing has to announce a swipe or an added page. Awake only fills in and reports the
 * references; LateUpdate tests them again and does nothing while either is missing.
 */
#include "ui/pages_layout/page_number_text.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

#include <algorithm>

namespace Loomwork::UI::PagesLayout {

void PageNumberText::Awake()
{
    if (!text) text = gameObject().GetComponent<Engine::Text>();
    const std::string where = "PageNumberText '" + gameObject().Path() + "': ";
    if (!text) Engine::Log::Error(where + "it has no text; no page number is shown");
    if (!pagesLayoutGroup) Engine::Log::Error(where + "pagesLayoutGroup is not set; no page number is shown");
}

void PageNumberText::LateUpdate()
{
    Engine::Text* shown = text.Get();
    PagesLayoutGroup* layout = pagesLayoutGroup.Get();
    if (!shown || !layout) return;
    int count = int(layout->AllPages().size());
    // SetPage may send the strip past either end; the number stays within the pages there are.
    std::string value = count < 2 ? "" : Format(format, std::clamp(layout->TargetPage(), 1, count), count);
    // Assigned only when it differs, so an unchanged number does not touch the text every frame.
    if (shown->text != value) shown->text = value;
}

std::string PageNumberText::Format(const std::string& format, int page, int count)
{
    std::string out;
    // One pass over the format: inserted digits are not scanned again, a marker may occur more
    // than once, and other text such as "{2}" is copied as it stands. The i += 2 and the loop's
    // own step together skip the three characters of a marker.
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "{0}") == 0) out += std::to_string(page), i += 2;
        else if (format.compare(i, 3, "{1}") == 0) out += std::to_string(count), i += 2;
        else out += format[i];
    }
    return out;
}

} // namespace Loomwork::UI::PagesLayout
