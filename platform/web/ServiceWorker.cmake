# Writes the site's service worker from its template: the list of the
# site's files, and the name of its cache, which is made of a SHA-256 over
# every one of those files, so that each build with other content has a cache
# of its own and replaces the last one.
#   cmake -DSITE=dir -DTEMPLATE=sw.js.in -DOUTPUT=dir/sw.js -DFILES=a,b/c,... -P ServiceWorker.cmake
# FILES are relative to SITE.
set(prefix "orvanta-site-")
string(REPLACE "," ";" FILES "${FILES}")
list(SORT FILES)
set(digests "")
set(listed "")
foreach(file IN LISTS FILES)
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND digests "${digest}  ${file}\n")
  string(APPEND listed "  '${file}',\n")
endforeach()
string(SHA256 content "${digests}")
string(SUBSTRING "${content}" 0 16 content)
set(ORV_CACHE_PREFIX "${prefix}")
set(ORV_CACHE "${prefix}${content}")
string(REGEX REPLACE ",\n$" "" ORV_FILES "${listed}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
