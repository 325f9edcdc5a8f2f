#pragma once

namespace Fenn {

// Token keys of translated texts; this game defines none.
struct Key_Token {};

}  // namespace Fenn
