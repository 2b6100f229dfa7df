/* Quillaxon: puts a SWF movie on a web page where the call stands.
   AC_FL_RunContent('name', 'value', ...) writes an object element with an
   embed element inside; 'src' or 'movie' names the movie without its
   extension, 'width', 'height', 'base' and 'id' go on the elements, every
   other pair becomes a parameter. */
function AC_FL_RunContent() {
  "use strict";
  var args = {};
  for (var i = 0; i + 1 < arguments.length; i += 2) {
    args[String(arguments[i])] = String(arguments[i + 1]);
  }
  function escape(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
      .replace(/"/g, "&quot;").replace(/'/g, "&#39;");
  }
  var movie = args.movie || args.src || "";
  if (movie && !/\.swf$/i.test(movie)) {
    movie += ".swf";
  }
  var size = ' width="' + escape(args.width || "") + '" height="' + escape(args.height || "") + '"';
  var params = "";
  var embedAttributes = "";
  for (var name in args) {
    if (!Object.prototype.hasOwnProperty.call(args, name) || name === "src" || name === "movie" ||
        name === "width" || name === "height" || name === "codebase" || name === "pluginspage") {
      continue;
    }
    params += '<param name="' + escape(name) + '" value="' + escape(args[name]) + '" />';
    embedAttributes += " " + escape(name) + '="' + escape(args[name]) + '"';
  }
  document.write('<object type="application/x-shockwave-flash" data="' + escape(movie) + '"' + size + ">" +
                 '<param name="movie" value="' + escape(movie) + '" />' + params +
                 '<embed src="' + escape(movie) + '"' + size + embedAttributes +
                 ' type="application/x-shockwave-flash" /></object>');
}
