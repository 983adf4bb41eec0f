#include "engine/base/type_registry.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/localized_text.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/recycling_grid.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_model.h"
#include "engine/register.h"

namespace engine {

void RegisterCanvasTypes() {
  RegisterEnum<Canvas::RenderMode>({{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}});
  RegisterEnum<Image::Type>({{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}});
  RegisterEnum<Image::FillMethod>({{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
  RegisterEnum<Alignment>({{"UpperLeft", 0},
                           {"UpperCenter", 1},
                           {"UpperRight", 2},
                           {"MiddleLeft", 3},
                           {"MiddleCenter", 4},
                           {"MiddleRight", 5},
                           {"LowerLeft", 6},
                           {"LowerCenter", 7},
                           {"LowerRight", 8}});
  RegisterEnum<Selectable::Navigation>({{"None", 0}, {"Automatic", 1}});
  RegisterEnum<Slider::Direction>(
      {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
  RegisterEnum<ContentSizeFitter::FitMode>({{"Unconstrained", 0}, {"PreferredSize", 1}});
  Register<RectTransform>();
  Register<Canvas>();
  Register<CanvasGroup>();
  Register<Mask>();
  Register<Graphic>();
  Register<Image>();
  Register<Text>();
  Register<UiModel>();
  Register<Selectable>();
  Register<Button>();
  Register<Slider>();
  Register<LayoutGroup>();
  Register<LinearLayout>();
  Register<HorizontalLayout>();
  Register<VerticalLayout>();
  Register<GridLayout>();
  Register<ContentSizeFitter>();
  Register<LayoutElement>();
  Register<ScrollView>();
  Register<RecyclingGrid>();
  Register<LocalizedText>();
}

}  // namespace engine
