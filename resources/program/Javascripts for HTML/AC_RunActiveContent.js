/* Quillaxon: puts a SWF movie on a web page where the call stands.

   AC_FL_RunContent('name', 'value', ...) takes its arguments in pairs and
   writes, at the place of the script element, an object element with an
   embed element inside, so that both kinds of browser plug-in find the
   movie:

     'src', 'movie'  the movie, usually without its ".swf" (added here);
     'base'          the folder of the movie relative to the page, also
                     given to the player as its base for relative addresses;
     'width', 'height', 'id', 'name', 'align', 'class'
                     attributes of the elements (without an 'id' the
                     object takes the movie's name less its folder and
                     extension, and the embed element that as its name);
     'codebase'      the object element's download address;
     'pluginspage'   the embed element's download page;
     anything else   a parameter of the player ('loop', 'wmode',
                     'FlashVars', 'bgcolor', 'quality', ...).

   Every value is escaped for the attribute it lands in. A call without a
   movie writes nothing and reports that on the console. */

var AC_FL_MimeType = "application/x-shockwave-flash";
var AC_FL_ClassId = "clsid:D27CDB6E-AE6D-11cf-96B8-444553540000";

// The text as an attribute value between double quotes.
function AC_EscapeAttribute(text) {
  "use strict";
  return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    .replace(/"/g, "&quot;").replace(/'/g, "&#39;");
}

// The movie's address: ".swf" is added to a name without an extension, and
// a relative name is taken from the base folder.
function AC_MovieUrl(movie, base) {
  "use strict";
  var url = String(movie);
  var query = "";
  var cut = url.search(/[?#]/);
  if (cut >= 0) {
    query = url.substring(cut);
    url = url.substring(0, cut);
  }
  if (!/\.swf$/i.test(url)) {
    url += ".swf";
  }
  var absolute = /^([a-z][a-z0-9+.\-]*:|\/)/i.test(url);
  if (base && !absolute) {
    var folder = String(base);
    if (folder.charAt(folder.length - 1) !== "/") {
      folder += "/";
    }
    if (url.indexOf(folder) !== 0) {
      url = folder + url;
    }
  }
  return url + query;
}

// The pairs of the call as an object; a name without a value is dropped.
function AC_Pairs(list) {
  "use strict";
  var pairs = {};
  for (var i = 0; i + 1 < list.length; i += 2) {
    pairs[String(list[i])] = String(list[i + 1]);
  }
  return pairs;
}

// The markup for the pairs, or "" when they name no movie.
function AC_FL_Markup(pairs) {
  "use strict";
  var movie = pairs.movie || pairs.src || "";
  if (!movie) {
    return "";
  }
  var url = AC_MovieUrl(movie, pairs.base);
  if (!pairs.id) {
    pairs.id = String(movie).replace(/^.*\//, "").replace(/\.swf$/i, "");
    if (!pairs.name) {
      pairs.name = pairs.id;
    }
  }
  var attributes = ["id", "name", "width", "height", "align", "class"];
  var objectAttributes = "";
  var embedAttributes = "";
  var params = '<param name="movie" value="' + AC_EscapeAttribute(url) + '" />';
  for (var name in pairs) {
    if (!Object.prototype.hasOwnProperty.call(pairs, name)) {
      continue;
    }
    var value = AC_EscapeAttribute(pairs[name]);
    var key = name.toLowerCase();
    if (key === "src" || key === "movie" || key === "codebase" || key === "pluginspage") {
      continue;
    }
    if (attributes.indexOf(key) >= 0) {
      objectAttributes += " " + key + '="' + value + '"';
      if (key !== "id") {
        embedAttributes += " " + key + '="' + value + '"';
      }
      continue;
    }
    params += '<param name="' + AC_EscapeAttribute(name) + '" value="' + value + '" />';
    embedAttributes += " " + AC_EscapeAttribute(name) + '="' + value + '"';
  }
  var codebase = pairs.codebase ? ' codebase="' + AC_EscapeAttribute(pairs.codebase) + '"' : "";
  var pluginspage = pairs.pluginspage ? ' pluginspage="' + AC_EscapeAttribute(pairs.pluginspage) + '"' : "";
  return '<object classid="' + AC_FL_ClassId + '"' + codebase + objectAttributes + ">" + params +
         '<embed src="' + AC_EscapeAttribute(url) + '"' + embedAttributes + ' type="' + AC_FL_MimeType + '"' +
         pluginspage + " /></object>";
}

function AC_FL_RunContent() {
  "use strict";
  var markup = AC_FL_Markup(AC_Pairs(arguments));
  if (!markup) {
    if (window.console) {
      window.console.warn("AC_FL_RunContent: no 'src' or 'movie' was given");
    }
    return;
  }
  document.write(markup);
}
