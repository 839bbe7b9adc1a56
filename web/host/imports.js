// Everything the module imports from the page (src/platform/web/WebHost.h), put together from
// the parts that serve it.
import { backupImports } from "./backups.js";
import { drawingImports } from "./drawing.js";
import { pageImports } from "./page.js";

// dataImports: keepFile and forgetFile (data.js). onFirstFrame runs once the first frame is on
// the canvas.
export function hostImports({ module, frames, screen, pictures, stats, dataImports, onFirstFrame }) {
  const drawing = drawingImports({ module, screen, pictures, stats, onFirstFrame });
  return {
    imports: {
      ...drawing.imports,
      ...pageImports(module),
      ...backupImports({ module, frames, stats }),
      ...dataImports,
    },
    forgetWidths: drawing.forgetWidths,
  };
}
