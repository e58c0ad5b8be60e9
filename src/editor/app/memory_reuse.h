#pragma once

namespace plk {

// Keeps memory the editor frees for its own later use instead of handing it back to the
// system at once. Opening a project frees the previous one's frames (tens of megabytes)
// while the new ones are read; memory handed back comes again page by page, each page
// a fault of its own. Call once, before the application starts.
void KeepFreedMemoryForReuse();

}  // namespace plk
