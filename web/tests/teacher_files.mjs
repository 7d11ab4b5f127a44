// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's files in a page of the system's Chromium, as the teacher's page will load
// them: PDFKit's browser build, the sheets' module and the carrier, with Liberation Sans
// handed in from node (the site's server has no type for fonts). For the tests and the bench.

// A page whose `window.makeSheets(options)` makes a set, lays out its pupils' pages and draws
// them, giving { set, pages, layoutMs, pdfMs, pdf } with the PDF's bytes in base64.
export async function OpenTeacherFiles(chromium, fonts) {
  const page = await chromium.browser.newPage();
  await page.goto(chromium.url);
  await page.addScriptTag({ url: `${chromium.url}teacher/pdfkit.standalone.js` });
  await page.addScriptTag({ url: `${chromium.url}teacher/vorlane-sheets.js` });
  await page.evaluate(async (base, regular, bold) => {
    const [{ DrawPdf }, { GiveFonts, LaidOutPages, MakeSet }] = await Promise.all([
      import(`${base}teacher/pdf_carrier.js`), import(`${base}teacher/set_pages.js`)]);
    const Bytes = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    const given = { regular: Bytes(regular), bold: Bytes(bold) };
    const module = await window.createVorlaneSheets();
    GiveFonts(module, given);
    window.makeSheets = async (options) => {
      const start = performance.now();
      const set = MakeSet(module, options);
      const pages = [...LaidOutPages(module)];
      const laidOut = performance.now();
      const bytes = await DrawPdf(window.PDFDocument, pages, { title: set.sheetsTitle, fonts: given });
      const pdfMs = performance.now() - laidOut;
      let binary = '';
      for (let at = 0; at < bytes.length; at += 0x8000) binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
      return { set, pages: pages.length, layoutMs: laidOut - start, pdfMs, pdf: btoa(binary) };
    };
  }, chromium.url, Buffer.from(fonts.regular).toString('base64'), Buffer.from(fonts.bold).toString('base64'));
  return page;
}
