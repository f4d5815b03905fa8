#!/bin/sh
# Program code reaches the host only through pc/: no host headers, no direct
# calls of the C library's file, environment, clock or exit functions.
root="$1"
status=0
for dir in cmn tga font shell match render audio league frontend link install; do
  [ -d "$root/$dir" ] || continue
  if grep -nE '#include[[:space:]]*[<"](SDL|unistd\.h|fcntl\.h|sys/|dirent\.h|iostream|fstream|sstream|thread|chrono|ctime|time\.h|signal\.h|csignal)' \
       -r "$root/$dir" --include='*.cpp' --include='*.h'; then
    echo "$dir: host header in program code"; status=1
  fi
  if grep -nE '(^|[^_[:alnum:]>.])(std::)?(fopen|freopen|getenv|exit|_exit|time|system|popen|abort)[[:space:]]*\(' \
       -r "$root/$dir" --include='*.cpp' --include='*.h' | grep -vE '^[^:]*:[0-9]+:[[:space:]]*//'; then
    echo "$dir: host call in program code"; status=1
  fi
done
[ $status -eq 0 ] && echo "layers: program code keeps to pc/"
exit $status
