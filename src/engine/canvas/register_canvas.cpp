/*
 * Registers the interface enums and components with the type registry in one call. A new component
 * of this folder needs its own line here to be registered with the rest.
 */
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
  // Enums go first, ahead of the components that have them as field types, such as
  // ContentSizeFitter with its FitMode.
  RegisterEnum<Canvas::RenderMode>();
  RegisterEnum<Image::Type>();
  RegisterEnum<Image::FillMethod>();
  RegisterEnum<Alignment>();
  RegisterEnum<Selectable::Navigation>();
  RegisterEnum<Slider::Direction>();
  RegisterEnum<ContentSizeFitter::FitMode>();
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
  // Bases stand before the types derived from them: LayoutGroup, then LinearLayout, then the row
  // and the column.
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
